#include "core/PreferencesFile.h"

#include "common/Utf8Cut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <stdio.h>

namespace ridod {

namespace PreferencesFile {
namespace {

// The reserved fields carry nothing; they are kept so that every later field stays in place.
constexpr int kReservedLeadingInts = 100;
constexpr int kReservedLeadingStrings = 3;
constexpr int kReservedMiddleInts = 1 + 3;

constexpr int kInt32Bytes = 4;
// A time that is also a file name everywhere (no colons).
constexpr char kAsideTimeFormat[] = "yyyy-MM-dd'T'HH-mm-ss";
// Files kept aside within one second before giving up: each start can add only one.
constexpr int kMaxAsideTries = 100;
constexpr int kColourComponentMax = 255;

class FieldWriter {
public:
    QByteArray takeBytes() { return std::move(out_); }

    void int32(const int64_t& v) { putUInt32(static_cast<uint32_t>(v)); }
    // The low 32 bits, whatever the reader's sign treatment.
    void uint32(const int64_t& v) { putUInt32(static_cast<uint32_t>(v)); }
    void boolean(const bool& v) { out_.append(v ? char(1) : char(0)); }
    void shortString(const QString& v)
    {
        // Cut to the length byte's reach without splitting a character.
        const QByteArray utf8 = ridod::Utf8Prefix(v, kMaxStringBytes);
        out_.append(static_cast<char>(utf8.size()));
        out_.append(utf8);
    }
    void colour(const QColor& v)
    {
        const QRgb rgb = v.rgb();
        putUInt32(static_cast<uint32_t>(qRed(rgb)));
        putUInt32(static_cast<uint32_t>(qGreen(rgb)));
        putUInt32(static_cast<uint32_t>(qBlue(rgb)));
    }
    void stringList(const QStringList& v)
    {
        const qsizetype kept = std::min<qsizetype>(v.size(), kMaxListEntries);
        putUInt32(static_cast<uint32_t>(kept));
        for (qsizetype i = 0; i < kept; ++i)
            shortString(v[i]);
    }
    void reservedInts(int count)
    {
        for (int i = 0; i < count; ++i)
            putUInt32(0);
    }
    void reservedString() { out_.append(char(0)); }

private:
    void putUInt32(uint32_t v)
    {
        char bytes[kInt32Bytes];
        qToLittleEndian(v, bytes);
        out_.append(bytes, kInt32Bytes);
    }

    QByteArray out_;
};

// Reads field after field and stops for good at the first value the bytes do not hold; the
// value that did not fit, and every later one, is left as the caller set it.
class FieldReader {
public:
    explicit FieldReader(const QByteArray& bytes)
        : bytes_(bytes)
    {}

    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

    void int32(int64_t& v)
    {
        uint32_t raw = 0;
        if (takeUInt32(raw))
            v = static_cast<int32_t>(raw);
    }
    void uint32(int64_t& v)
    {
        uint32_t raw = 0;
        if (takeUInt32(raw))
            v = raw;
    }
    void boolean(bool& v)
    {
        if (!need(1))
            return;
        v = bytes_[pos_++] != 0;
    }
    void shortString(QString& v)
    {
        QByteArray utf8;
        if (takeString(utf8))
            v = QString::fromUtf8(utf8);
    }
    void colour(QColor& v)
    {
        uint32_t rgb[3] = {};
        for (uint32_t& component : rgb) {
            if (!takeUInt32(component))
                return;
        }
        // The writer never stores a component outside 0-255; a damaged file is bounded.
        const auto bounded = [](uint32_t c) {
            return std::clamp(static_cast<int32_t>(c), 0, kColourComponentMax);
        };
        v = QColor(bounded(rgb[0]), bounded(rgb[1]), bounded(rgb[2]));
    }
    void stringList(QStringList& v)
    {
        const qsizetype start = pos_;
        uint32_t count = 0;
        if (!takeUInt32(count))
            return;
        // The writer never stores more than the limit, and every element takes at least its
        // length byte: a count beyond either is damage. Refusing it here keeps a hostile count
        // from driving the loop or an allocation.
        if (count > kMaxListEntries) {
            fail(
                start,
                QStringLiteral("a list count of %1 exceeds the limit of %2").arg(count).arg(kMaxListEntries));
            return;
        }
        if (count > static_cast<uint64_t>(left())) {
            fail(start,
                 QStringLiteral("a list count of %1 exceeds the %2 bytes left").arg(count).arg(left()));
            return;
        }
        QStringList list;
        for (uint32_t i = 0; i < count; ++i) {
            QByteArray utf8;
            if (!takeString(utf8))
                return;  // a list is taken whole or not at all
            list.append(QString::fromUtf8(utf8));
        }
        v = std::move(list);
    }
    void reservedInts(int count)
    {
        uint32_t ignored = 0;
        for (int i = 0; i < count; ++i)
            takeUInt32(ignored);
    }
    void reservedString()
    {
        QByteArray ignored;
        takeString(ignored);
    }

private:
    qsizetype left() const { return bytes_.size() - pos_; }

    void fail(qsizetype at, const QString& why)
    {
        if (!failed())
            error_ = QStringLiteral("preferences file damaged at byte %1: %2").arg(at).arg(why);
    }

    bool need(qsizetype n)
    {
        if (failed())
            return false;
        if (left() < n) {
            fail(pos_, QStringLiteral("a %1-byte value but only %2 bytes left").arg(n).arg(left()));
            return false;
        }
        return true;
    }

    bool takeUInt32(uint32_t& v)
    {
        if (!need(kInt32Bytes))
            return false;
        v = qFromLittleEndian<uint32_t>(bytes_.constData() + pos_);
        pos_ += kInt32Bytes;
        return true;
    }

    bool takeString(QByteArray& utf8)
    {
        if (!need(1))
            return false;
        const qsizetype length = static_cast<unsigned char>(bytes_[pos_]);
        if (!need(1 + length))
            return false;
        utf8 = bytes_.mid(pos_ + 1, length);
        pos_ += 1 + length;
        return true;
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    QString error_;
};

// The field order lives only in the walks below; the writer and the reader both follow them,
// so the two can never disagree. S is AppSettings for reading, const AppSettings for writing.

template <typename S, typename Io>
void walkHeader(S& s, Io& io)
{
    io.reservedInts(kReservedLeadingInts);
    for (int i = 0; i < kReservedLeadingStrings; ++i)
        io.reservedString();
    io.boolean(s.prefsInvertScrollWheelPolarity);
    io.boolean(s.prefsHideTooltips);
    io.reservedInts(kReservedMiddleInts);
}

template <typename S, typename Io>
void walkDecoders(S& s, Io& io)
{
    for (int i = 0; i < kStoredEntries; ++i) {
        io.shortString(s.defaultSoundInputDevice[i]);
        io.int32(s.prefsSuppressBad[i]);
        io.int32(s.prefsGraphing[i]);
        io.int32(s.prefsSoundChannel[i]);
        io.shortString(s.prefsFrequency[i]);
    }
    for (int i = 0; i < kStoredEntries; ++i)
        io.int32(s.prefsInputGain[i]);
}

template <typename S, typename Io>
void walkDisplayAndLink(S& s, Io& io)
{
    io.boolean(s.prefsUnoPlugin);
    io.int32(s.prefSdrDxUdpRxPort);
    io.int32(s.prefSdrDxUdpTxPort);
    io.int32(s.prefsAutoScroll);
    io.int32(s.prefsTextSize);
    io.shortString(s.prefsTextFont);
    io.colour(s.prefsTextColor);
    io.colour(s.prefsBackgroundColor);
    io.int32(s.prefsUseLoopback);
    io.boolean(s.noUpdateCheck);
    io.uint32(s.lastUpdateCheckVersion);
    io.uint32(s.prefsNumDecoders);
}

template <typename S, typename Io>
void walkWindowFrames(S& s, Io& io)
{
    for (int slot = 0; slot < kStoredEntries; ++slot) {
        io.int32(s.windowSavedXPos[slot]);
        io.int32(s.windowSavedYPos[slot]);
        io.int32(s.windowSavedWidth[slot]);
        io.int32(s.windowSavedHeight[slot]);
    }
}

template <typename S, typename Io>
void walkWindowsAndHighlighting(S& s, Io& io)
{
    io.colour(s.prefsSelectionColor);
    io.boolean(s.prefsAutoScrollMessagesWindows);
    io.uint32(s.prefsLastDecoderTab);  // written as int32, read back zero-extended
    io.boolean(s.prefsOpenPlanesWindow);
    io.boolean(s.prefsOpenMessageListWindow);
    io.colour(s.prefsGraphColor);
    io.colour(s.prefsGraphBackgroundColor);
    io.colour(s.prefsHighlightColor);
    io.boolean(s.prefsHighlightText);
    io.boolean(s.prefsAlertText);
    io.stringList(s.prefsHighlightWords);
    io.int32(s.prefsRollingLogHours);
    io.shortString(s.prefsRollingLogDirectory);
    io.boolean(s.prefsOpenFrequencyListWindow);
    io.boolean(s.prefsOpenFlightsWindow);
    io.boolean(s.prefsOpenMessagePerMinuteWindow);
    io.boolean(s.prefsUpdateMessagesWindows);
    io.stringList(s.msgTypesToIgnore);
    io.boolean(s.prefsStartRollingLogOnLaunch);
}

template <typename S, typename Io>
void walkFields(S& s, Io& io)
{
    walkHeader(s, io);
    walkDecoders(s, io);
    walkDisplayAndLink(s, io);
    walkWindowFrames(s, io);
    walkWindowsAndHighlighting(s, io);
}

bool sameRgb(const QColor& a, const QColor& b)
{
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue();
}

// Each correction depends only on fields at or before its own, so running them after the whole
// read, in file order, gives what running each one right after its field would. Running them
// also over values that took their first-start value keeps a short file from pairing a stored
// colour with an equal default one.
void applyReadCorrections(AppSettings& s)
{
    if (s.prefsTextSize < kMinTextSize)
        s.prefsTextSize = kDefaultTextSize;
    if (sameRgb(s.prefsBackgroundColor, s.prefsTextColor)) {
        s.prefsTextColor = kDefaultTextColor;
        s.prefsBackgroundColor = kDefaultBackgroundColor;
    }
    s.prefsNumDecoders = std::clamp(s.prefsNumDecoders, kMinNumDecoders, kMaxNumDecoders);
    if (sameRgb(s.prefsSelectionColor, s.prefsTextColor))
        s.prefsSelectionColor = kDefaultSelectionColor;
    if (sameRgb(s.prefsGraphColor, s.prefsGraphBackgroundColor)) {
        s.prefsGraphColor = kDefaultGraphColor;
        s.prefsGraphBackgroundColor = kDefaultGraphBackgroundColor;
    }
}

}  // namespace

QString defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QLatin1String(kFileName);
}

void applyDefaults(AppSettings& s)
{
    const AppSettings fresh;
    for (int i = 0; i < kStoredEntries; ++i) {
        s.defaultSoundInputDevice[i].clear();
        s.prefsFrequency[i].clear();
        s.prefsGraphing[i] = kDefaultGraphing;
        s.prefsSoundChannel[i] = kDefaultSoundChannel;
        s.prefsSuppressBad[i] = kDefaultSuppressBad;
        s.prefsInputGain[i] = kDefaultInputGain;
        s.windowSavedXPos[i] = fresh.windowSavedXPos[i];
        s.windowSavedYPos[i] = fresh.windowSavedYPos[i];
        s.windowSavedWidth[i] = fresh.windowSavedWidth[i];
        s.windowSavedHeight[i] = fresh.windowSavedHeight[i];
    }
    s.prefsHideTooltips = fresh.prefsHideTooltips;
    s.prefsInvertScrollWheelPolarity = fresh.prefsInvertScrollWheelPolarity;
    s.prefsUnoPlugin = fresh.prefsUnoPlugin;
    s.prefSdrDxUdpRxPort = fresh.prefSdrDxUdpRxPort;
    s.prefSdrDxUdpTxPort = fresh.prefSdrDxUdpTxPort;
    s.prefsAutoScroll = kDefaultAutoScroll;
    s.prefsTextSize = kDefaultTextSize;
    s.prefsTextFont.clear();
    s.prefsTextColor = kDefaultTextColor;
    s.prefsBackgroundColor = kDefaultBackgroundColor;
    s.prefsUseLoopback = kDefaultUseLoopback;
    s.noUpdateCheck = fresh.noUpdateCheck;
    s.lastUpdateCheckVersion = fresh.lastUpdateCheckVersion;
    s.prefsNumDecoders = kDefaultNumDecoders;
    s.prefsSelectionColor = kDefaultSelectionColor;
    s.prefsAutoScrollMessagesWindows = fresh.prefsAutoScrollMessagesWindows;
    s.prefsLastDecoderTab = fresh.prefsLastDecoderTab;
    s.prefsOpenPlanesWindow = fresh.prefsOpenPlanesWindow;
    s.prefsOpenMessageListWindow = fresh.prefsOpenMessageListWindow;
    s.prefsGraphColor = kDefaultGraphColor;
    s.prefsGraphBackgroundColor = kDefaultGraphBackgroundColor;
    s.prefsHighlightColor = kDefaultHighlightColor;
    s.prefsHighlightText = fresh.prefsHighlightText;
    s.prefsAlertText = fresh.prefsAlertText;
    s.prefsHighlightWords.clear();
    s.prefsRollingLogHours = fresh.prefsRollingLogHours;
    s.prefsRollingLogDirectory.clear();
    s.prefsOpenFrequencyListWindow = fresh.prefsOpenFrequencyListWindow;
    s.prefsOpenFlightsWindow = fresh.prefsOpenFlightsWindow;
    s.prefsOpenMessagePerMinuteWindow = fresh.prefsOpenMessagePerMinuteWindow;
    s.prefsUpdateMessagesWindows = fresh.prefsUpdateMessagesWindows;
    s.msgTypesToIgnore.clear();
    s.prefsStartRollingLogOnLaunch = fresh.prefsStartRollingLogOnLaunch;
}

QByteArray encode(const AppSettings& settings)
{
    FieldWriter writer;
    walkFields(settings, writer);
    return writer.takeBytes();
}

ReadResult decode(const QByteArray& bytes, AppSettings& settings)
{
    // Whatever the bytes do not hold keeps its first-start value.
    applyDefaults(settings);
    FieldReader reader(bytes);
    walkFields(settings, reader);
    applyReadCorrections(settings);

    ReadResult result;
    result.fileFound = true;
    result.complete = !reader.failed();
    result.damaged = reader.failed();
    result.error = reader.error();
    return result;
}

ReadResult read(const QString& path, AppSettings& settings)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        applyDefaults(settings);
        return {};
    }
    // Opening a fifo or a device could block start-up for good.
    if (!info.isFile()) {
        applyDefaults(settings);
        return {true, false, false, QStringLiteral("%1 is not a regular file").arg(path)};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        applyDefaults(settings);
        return {true, false, true, QStringLiteral("cannot open %1: %2").arg(path, file.errorString())};
    }
    const QByteArray bytes = file.read(kMaxFileBytes);
    if (file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        // What was read before the error is still good.
        decode(bytes, settings);
        return {true, false, true, QStringLiteral("cannot read %1: %2").arg(path, why)};
    }
    ReadResult result = decode(bytes, settings);
    if (!result.error.isEmpty())
        result.error = path + QStringLiteral(": ") + result.error;
    return result;
}

bool write(const QString& path, const AppSettings& settings, QString* error)
{
    const auto failWith = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failWith(QStringLiteral("cannot create the folder %1").arg(folder));

    // QSaveFile writes through a symbolic link to its target and renames over whatever is there;
    // that must never be a device, a pipe or a folder. (Exists and isFile follow links.)
    const QFileInfo existing(path);
    if (existing.isSymLink() && existing.exists() && !existing.isFile())
        return failWith(QStringLiteral("cannot save %1: it is a link to %2, which is not a regular file")
                            .arg(path, existing.symLinkTarget()));
    if (existing.exists() && !existing.isFile())
        return failWith(QStringLiteral("cannot save %1: it is not a regular file").arg(path));

    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk, a file-size limit) shows in write()'s
    // count; through the buffer it is lost and commit() still reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failWith(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = encode(settings);
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        const QString why =
            written < 0 ? file.errorString()
                        : QStringLiteral("only %1 of %2 bytes written").arg(written).arg(bytes.size());
        file.cancelWriting();
        return failWith(QStringLiteral("cannot write %1: %2").arg(path, why));
    }
    if (!file.commit())
        return failWith(QStringLiteral("cannot save %1: %2").arg(path, file.errorString()));
    return true;
}

QString asideName(const QString& path, const QDateTime& when, AsideReason reason)
{
    const QString word =
        reason == AsideReason::Damaged ? QStringLiteral("damaged") : QStringLiteral("unreadable");
    return QStringLiteral("%1 (%2 %3)").arg(path, word, when.toUTC().toString(kAsideTimeFormat));
}

QString moveAside(const QString& path, const QDateTime& when, QString* error, AsideReason reason)
{
    const QString base = asideName(path, when, reason);
    const QByteArray from = QFile::encodeName(path);
    int why = EEXIST;
    for (int n = 1; n <= kMaxAsideTries && why == EEXIST; ++n) {
        const QString aside = n == 1 ? base : QStringLiteral("%1 %2").arg(base).arg(n);
        // A rename within the folder: the content is kept byte for byte without being read again,
        // and a file already kept under that name is never replaced.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                        RENAME_NOREPLACE) == 0)
            return aside;
        why = errno;
    }
    if (error)
        *error =
            QStringLiteral("cannot move %1 aside: %2").arg(path, QString::fromLocal8Bit(std::strerror(why)));
    return {};
}

}  // namespace PreferencesFile

}  // namespace ridod
