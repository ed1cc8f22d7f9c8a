// The update check's conversation with the maker's server: builds the one query, sends it with a
// deadline and a size limit, and reads the first word of a successful reply. No widgets: the
// application's start-up creates it and shows the offer when newVersionOffered is emitted.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <cstdint>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace ridod {

class VersionCheck : public QObject {
    Q_OBJECT
public:
    // Where the question goes: the server's address (scheme, host and port; the path below is
    // added) and the product number it knows this program by.
    struct Server {
        QUrl address;
        int64_t productNumber = 0;
    };
    // The program's version as the server is told it, and the version the user chose to skip.
    struct Versions {
        int major = 0;
        int minor = 0;
        int bug = 0;
        int64_t lastSkipped = 0;
    };

    static constexpr char kPath[] = "/version/versionb.html";
    static constexpr char kQueryKey[] = "p";
    static constexpr char kLatestWord[] = "LATEST";
    static constexpr char kUrlVariable[] = "RIDOD_UPDATE_URL";
    static constexpr char kProductVariable[] = "RIDOD_UPDATE_PRODUCT";
    // No update server exists yet: the default is a closed loopback port, so the check fails at
    // once without sending anything off the machine.
    static constexpr char kDefaultServer[] = "http://127.0.0.1:1";
    static constexpr int64_t kDefaultProductNumber = 1;
    // The question ends this long after it was asked, whatever has arrived by then; a reply
    // longer than kMaxReplyBytes is dropped too: the answer is one short word.
    static constexpr int kDeadlineMs = 10000;
    static constexpr qint64 kMaxReplyBytes = 4096;
    // A version word longer than this is not a version (its digits must fit the preferences file).
    static constexpr int kMaxVersionDigits = 9;

    // The server from RIDOD_UPDATE_URL and RIDOD_UPDATE_PRODUCT, else the defaults.
    static Server ServerFromEnvironment();

    // The 17-character code: product (4), version (3), system (1), system version (4), reserved (5).
    static QString QueryCode(int64_t productNumber, const Versions& versions, const QString& osVersion);
    static QUrl RequestUrl(const Server& server, const QString& queryCode);
    // The running system's version as four digits, major and minor, e.g. "1200".
    static QString SystemVersionDigits();
    // The first word of a reply body: text before the first blank, cut at a line end.
    static QString FirstWord(const QByteArray& body);
    // A word that names a version: digits in groups joined by single dots, at most
    // kMaxVersionDigits digits in all.
    static bool IsVersionWord(const QString& word);
    // The number stored when the user skips that version: its digits read as one number.
    static int64_t SkipNumber(const QString& versionWord);

    explicit VersionCheck(QObject* parent = nullptr);
    ~VersionCheck() override;

    // Starts the one request and returns at once; at most one per object.
    void CheckForLatestVersion(const Server& server, const Versions& versions);
    // Tests give a shorter deadline; set before CheckForLatestVersion.
    void setDeadlineMs(int ms) { deadlineMs_ = ms; }

signals:
    // A successful reply named a version other than "LATEST".
    void newVersionOffered(const QString& versionWord);
    // The check is over, whatever its outcome (no reply, an error, "LATEST" or an offer).
    void finished();

private:
    void OnReadyRead();
    void OnFinished();
    void OnDeadline();
    // Keeps at most kMaxReplyBytes of the body; more aborts the transfer.
    void ReadBody(QNetworkReply& reply);

    QNetworkAccessManager* manager_ = nullptr;
    QTimer* deadline_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    bool tooLong_ = false;
    bool started_ = false;
    int deadlineMs_ = kDeadlineMs;
};

}  // namespace ridod
