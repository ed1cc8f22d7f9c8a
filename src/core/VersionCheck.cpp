#include "core/VersionCheck.h"

#include "common/LeadingNumber.h"
#include "common/NumberFormat.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>

#include <cmath>

namespace ridod {

namespace {
// The system letter of this build: the server tells platforms apart by it.
constexpr char kSystemCode[] = "L";
constexpr char kReservedField[] = "00000";
constexpr int kProductWidth = 4;
constexpr int kVersionWidth = 3;
constexpr int kSystemVersionWidth = 4;
constexpr char16_t kTwoDigits[] = u"00";
constexpr char16_t kFourDigits[] = u"0000";
// Only plain web addresses are asked; anything else (a file, a custom scheme) is refused.
constexpr char kHttp[] = "http";
constexpr char kHttps[] = "https";
constexpr int kHttpStatusOk = 200;

QString Digits(int64_t value)
{
    return QString::number(value);
}
}  // namespace

VersionCheck::Server VersionCheck::ServerFromEnvironment()
{
    Server server{QUrl(kDefaultServer), kDefaultProductNumber};
    const QString url = qEnvironmentVariable(kUrlVariable);
    if (!url.isEmpty())
        server.address = QUrl(url);
    const QString product = qEnvironmentVariable(kProductVariable);
    if (!product.isEmpty()) {
        const double number = LeadingNumber(product);
        if (number >= 0 && number < 1e9)
            server.productNumber = static_cast<int64_t>(number);
    }
    return server;
}

QString VersionCheck::QueryCode(int64_t productNumber, const Versions& versions, const QString& osVersion)
{
    QString version = Digits(versions.major) + Digits(versions.minor) + Digits(versions.bug);
    // A skipped version stands in for the running one while it is the higher number.
    if (versions.lastSkipped > version.toLongLong())
        version = Digits(versions.lastSkipped);
    const QString product =
        FormatNumber(static_cast<double>(std::max<int64_t>(productNumber, 0)), kFourDigits);
    QString system = osVersion.left(kSystemVersionWidth);
    // The code is fixed-width: a short field is padded so the later ones stay in place.
    system = system.leftJustified(kSystemVersionWidth, u'0');
    version = version.leftJustified(kVersionWidth, u'0');
    return product.left(kProductWidth) + version.left(kVersionWidth) + kSystemCode + system + kReservedField;
}

QUrl VersionCheck::RequestUrl(const Server& server, const QString& queryCode)
{
    QUrl url = server.address;
    url.setPath(kPath);
    url.setQuery(QString("%1=%2").arg(kQueryKey, queryCode));
    return url;
}

QString VersionCheck::SystemVersionDigits()
{
    const QStringList parts = QSysInfo::productVersion().split(u'.');
    const auto part = [&parts](int i) {
        const double n = i < parts.size() ? LeadingNumber(parts[i]) : 0.0;
        return (n >= 0 && n < 100) ? std::trunc(n) : 0.0;
    };
    return FormatNumber(part(0), kTwoDigits) + FormatNumber(part(1), kTwoDigits);
}

QString VersionCheck::FirstWord(const QByteArray& body)
{
    QString word = QString::fromUtf8(body);
    const qsizetype blank = word.indexOf(u' ');
    if (blank >= 0)
        word.truncate(blank);
    // A server may end its one word with a line end: that is not part of the word.
    const qsizetype lineEnd = word.indexOf(QRegularExpression("[\r\n]"));
    if (lineEnd >= 0)
        word.truncate(lineEnd);
    return word;
}

bool VersionCheck::IsVersionWord(const QString& word)
{
    static const QRegularExpression kVersion("^[0-9]+(\\.[0-9]+)*$");
    return kVersion.match(word).hasMatch() && QString(word).remove(u'.').size() <= kMaxVersionDigits;
}

int64_t VersionCheck::SkipNumber(const QString& versionWord)
{
    if (!IsVersionWord(versionWord))
        return 0;
    return QString(versionWord).remove(u'.').toLongLong();
}

VersionCheck::VersionCheck(QObject* parent)
    : QObject(parent)
    , manager_(new QNetworkAccessManager(this))
    , deadline_(new QTimer(this))
{
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, &VersionCheck::OnDeadline);
}

VersionCheck::~VersionCheck()
{
    if (reply_)
        reply_->abort();
}

void VersionCheck::CheckForLatestVersion(const Server& server, const Versions& versions)
{
    if (started_)
        return;
    started_ = true;
    const QString scheme = server.address.scheme();
    if (!server.address.isValid() || (scheme != kHttp && scheme != kHttps)) {
        // Ended as a failed request ends: later, from the event loop.
        QMetaObject::invokeMethod(this, &VersionCheck::finished, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(
        RequestUrl(server, QueryCode(server.productNumber, versions, SystemVersionDigits())));
    // The answer is one word on the server itself: no redirect is followed elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    reply_ = manager_->get(request);
    // The network thread reads no further ahead than the body may reach: an endless reply stops
    // at the socket instead of piling up behind a busy start-up.
    reply_->setReadBufferSize(kMaxReplyBytes);
    connect(reply_, &QNetworkReply::readyRead, this, &VersionCheck::OnReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &VersionCheck::OnFinished);
    // A transfer timeout starts again at every byte, so a dripping reply would never end: the
    // deadline counts from the question.
    deadline_->start(deadlineMs_);
}

void VersionCheck::OnDeadline()
{
    if (reply_)
        reply_->abort();
}

void VersionCheck::OnReadyRead()
{
    if (reply_)
        ReadBody(*reply_);
}

void VersionCheck::ReadBody(QNetworkReply& reply)
{
    if (tooLong_ || !reply.isOpen())
        return;
    body_ += reply.read(kMaxReplyBytes + 1 - body_.size());
    if (body_.size() > kMaxReplyBytes) {
        tooLong_ = true;
        reply.abort();
    }
}

void VersionCheck::OnFinished()
{
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    reply_ = nullptr;
    deadline_->stop();
    reply->deleteLater();
    ReadBody(*reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only a whole, successful reply is read: an error page is not an answer.
    if (!tooLong_ && reply->error() == QNetworkReply::NoError && status == kHttpStatusOk) {
        const QString word = FirstWord(body_);
        if (word != kLatestWord && IsVersionWord(word))
            emit newVersionOffered(word);
    }
    emit finished();
}

}  // namespace ridod
