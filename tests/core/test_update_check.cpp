// The update check against a local HTTP server the test runs on loopback: the query it sends, what
// it makes of each reply, the offer's dialog and its "Skip This Version", and silence whenever
// the answer is not a clean success, without holding up start-up.
#include "app/UpdateOffer.h"
#include "core/VersionCheck.h"
#include "mainwindow/Window1.h"
#include "support/AppFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace ridod;

namespace {

constexpr int kReplyWaitMs = 5000;
constexpr int kShortTimeoutMs = 300;

// Listens on a free loopback port and hands what each connection sends to Serve.
class LoopbackHttpServer : public QObject {
public:
    LoopbackHttpServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
            }
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }

protected:
    virtual void Serve(QTcpSocket* socket) = 0;

private:
    QTcpServer server_;
};

// A one-page HTTP server: answers every GET with the status and body given, or never answers.
class TestServer : public LoopbackHttpServer {
public:
    explicit TestServer(int status = 200, QByteArray body = "LATEST", bool answer = true)
        : status_(status)
        , body_(std::move(body))
        , answer_(answer)
    {}
    // The request lines received ("GET /version/versionb.html?p=... HTTP/1.1").
    QStringList requests;

private:
    void Serve(QTcpSocket* socket) override
    {
        const QByteArray head = socket->readAll();
        requests.append(QString::fromLatin1(head.left(head.indexOf("\r\n"))));
        if (!answer_)
            return;
        socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status_) + " X\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        socket->disconnectFromHost();
    }

    int status_;
    QByteArray body_;
    bool answer_;
};

// A server on a thread of its own, so that it keeps sending while the program's main thread is
// busy: answers the first request, when told to, with a 200 that announces a body it never ends
// and then sends that body as fast as the program takes it, up to kCapBytes. Counts what the
// system took from it.
class EndlessServer {
public:
    static constexpr qint64 kCapBytes = 128 * 1024 * 1024;

    EndlessServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(listener_, 1) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~EndlessServer()
    {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    QString url() const { return QString("http://127.0.0.1:%1").arg(port_); }
    bool asked() const { return asked_; }
    // Sends the reply to the request it has.
    void answer() { answer_ = true; }
    // The program has closed the connection (or the server gave up).
    bool done() const { return done_; }
    qint64 bytesSent() const { return sent_; }

private:
    static constexpr int kPollMs = 50;

    // Waits for the socket to be ready for `events`; false once the test is ending.
    bool WaitFor(int fd, short events)
    {
        while (!stop_) {
            pollfd p{fd, events, 0};
            const int ready = ::poll(&p, 1, kPollMs);
            if (ready > 0)
                return true;
            if (ready < 0)
                return false;
        }
        return false;
    }
    void Run()
    {
        if (WaitFor(listener_, POLLIN)) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd >= 0) {
                Serve(fd);
                ::close(fd);
            }
        }
        done_ = true;
    }
    void Serve(int fd)
    {
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n") && WaitFor(fd, POLLIN)) {
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0)
                return;
            request.append(buffer, n);
        }
        asked_ = true;
        while (!answer_ && !stop_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n2.2.0 ";
        if (::send(fd, head.constData(), static_cast<size_t>(head.size()), MSG_NOSIGNAL) != head.size())
            return;
        const QByteArray chunk(64 * 1024, 'x');
        while (sent_ < kCapBytes && WaitFor(fd, POLLOUT)) {
            const ssize_t n = ::send(fd, chunk.constData(), static_cast<size_t>(chunk.size()), MSG_NOSIGNAL);
            if (n <= 0)
                return;  // the program has gone
            sent_ += n;
        }
    }

    int listener_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> asked_{false};
    std::atomic<bool> answer_{false};
    std::atomic<bool> done_{false};
    std::atomic<qint64> sent_{0};
};

// Answers with a 200 and a short version word, then drips the rest of its announced body one
// byte at a time, so that bytes keep arriving long after the question was asked.
class DrippingServer : public LoopbackHttpServer {
public:
    static constexpr int kDripMs = 40;
    static constexpr int kDrips = 50;

    int dripsSent() const { return drips_; }

private:
    void Serve(QTcpSocket* socket) override
    {
        socket->readAll();
        const QByteArray word = "2.2.0";
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(word.size() + kDrips) +
                      "\r\nConnection: close\r\n\r\n" + word);
        auto* drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [this, socket, drip] {
            socket->write(" ");
            if (++drips_ == kDrips) {
                drip->stop();
                socket->disconnectFromHost();
            }
        });
        drip->start(kDripMs);
    }

    int drips_ = 0;
};

QMessageBox* Offer()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == kUpdateOfferName && w->isVisible())
            return qobject_cast<QMessageBox*>(w);
    return nullptr;
}

TEST(VersionCheckQuery, SeventeenCharactersOfProductVersionSystemAndReserve)
{
    const struct {
        int64_t product;
        VersionCheck::Versions versions;
        const char* os;
        const char* code;
    } cases[] = {
        {42, {2, 1, 0, 0}, "1200", "0042210L120000000"},
        {12345, {2, 1, 0, 0}, "1200", "1234210L120000000"},
        // A skipped version above the running one stands in for it; an equal one does not.
        {1, {2, 1, 0, 220}, "1200", "0001220L120000000"},
        {1, {2, 1, 0, 210}, "1200", "0001210L120000000"},
        {1, {2, 1, 0, 12345}, "1200", "0001123L120000000"},
        {1, {2, 1, 0, 0}, "", "0001210L000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCheck::QueryCode(c.product, c.versions, c.os), c.code) << c.code;
    EXPECT_EQ(VersionCheck::SystemVersionDigits().size(), 4);
}

TEST(VersionCheckReply, TheFirstWordWithoutLineEndsAndOnlyAVersionIsOffered)
{
    const struct {
        QByteArray body;
        const char* word;
    } words[] = {
        {"LATEST", "LATEST"},
        {"LATEST more", "LATEST"},
        {"LATEST\r\n", "LATEST"},
        {"2.2.0\n<p>", "2.2.0"},
        {"", ""},
        {" 2.2.0", ""},
    };
    for (const auto& w : words)
        EXPECT_EQ(VersionCheck::FirstWord(w.body), w.word) << w.body.toStdString();
    for (const char* version : {"2.2.0", "2.10", "3", "123456789"})
        EXPECT_TRUE(VersionCheck::IsVersionWord(version)) << version;
    for (const char* other : {"", "LATEST", "<b>2</b>", "2..0", "2.", "1234567890", "-2", "2.2.0a"})
        EXPECT_FALSE(VersionCheck::IsVersionWord(other)) << other;
    EXPECT_EQ(VersionCheck::SkipNumber("2.10"), 210);
    EXPECT_EQ(VersionCheck::SkipNumber("2.2.0"), 220);
    EXPECT_EQ(VersionCheck::SkipNumber("<script>"), 0);
}

class UpdateCheck : public AppFixture {
protected:
    void TearDown() override
    {
        qunsetenv(VersionCheck::kUrlVariable);
        AppFixture::TearDown();
    }
    std::unique_ptr<StandInLibrary> library_ = std::make_unique<StandInLibrary>();

    // Starts the program asking the server the test makes once the application object exists
    // (its sockets need the event loop's dispatcher), and waits until the check has ended.
    template <typename MakeServer>
    auto startAsking(MakeServer makeServer)
    {
        App& app = makeApp();
        auto server = makeServer();
        app.model().updateServerAddress = server->url();
        app.Event_Open();
        waitForCheck();
        return server;
    }
    App& startAskingUrl(const QString& url)
    {
        App& app = makeApp();
        app.model().updateServerAddress = url;
        app.Event_Open();
        waitForCheck();
        return app;
    }
    // Asks with a check object of the test's own, which must end without an offer.
    static void expectEndsWithoutOffer(VersionCheck& check, const VersionCheck::Server& server)
    {
        QSignalSpy offered(&check, &VersionCheck::newVersionOffered);
        QSignalSpy ended(&check, &VersionCheck::finished);
        check.CheckForLatestVersion(server, {2, 1, 0, 0});
        EXPECT_TRUE(ended.wait(kReplyWaitMs));
        EXPECT_EQ(offered.count(), 0);
    }
    void waitForCheck()
    {
        auto* check = app_->findChild<VersionCheck*>();
        ASSERT_NE(check, nullptr) << "the start-up asked no update question";
        QSignalSpy done(check, &VersionCheck::finished);
        EXPECT_TRUE(done.wait(kReplyWaitMs));
        QTest::qWait(20);
    }
};

TEST_F(UpdateCheck, LatestShowsNothingAndANewerVersionIsOfferedAsPlainText)
{
    auto latest = startAsking([] { return std::make_unique<TestServer>(200, "LATEST"); });
    ASSERT_EQ(latest->requests.size(), 1);
    EXPECT_TRUE(latest->requests.first().startsWith("GET /version/versionb.html?p=0001210L"))
        << latest->requests.first().toStdString();
    EXPECT_EQ(latest->requests.first().section(' ', 1, 1).section("p=", 1).size(), 17)
        << latest->requests.first().toStdString();
    EXPECT_EQ(Offer(), nullptr);
    latest.reset();  // each server goes with its application object

    auto latestWithLineEnd = startAsking([] { return std::make_unique<TestServer>(200, "LATEST\r\n"); });
    EXPECT_EQ(latestWithLineEnd->requests.size(), 1);
    EXPECT_EQ(Offer(), nullptr);
    latestWithLineEnd.reset();

    auto newer = startAsking([] { return std::make_unique<TestServer>(200, "2.2.0 is out"); });
    QMessageBox* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->text(),
              "A new version of this program, 2.2.0, is now available. Would you like your web "
              "browser to open the download page so you can get a copy?");
    EXPECT_EQ(offer->textFormat(), Qt::PlainText);
    QStringList buttons;
    for (QAbstractButton* b : offer->buttons())
        buttons.append(b->text());
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Not Now", "Skip This Version", "Yes"}));
    EXPECT_EQ(offer->defaultButton()->text(), "Yes");
}

TEST_F(UpdateCheck, SkipThisVersionIsStoredAndTheNextQueryCarriesIt)
{
    auto newer = startAsking([] { return std::make_unique<TestServer>(200, "2.2.0\n"); });
    QMessageBox* offer = Offer();
    ASSERT_NE(offer, nullptr);
    for (QAbstractButton* b : offer->buttons())
        if (b->text() == "Skip This Version")
            b->click();
    EXPECT_EQ(app_->model().lastUpdateCheckVersion, 220);

    quitApp();
    newer.reset();
    auto after = startAsking([] { return std::make_unique<TestServer>(200, "LATEST"); });
    EXPECT_EQ(app_->model().lastUpdateCheckVersion, 220);
    ASSERT_EQ(after->requests.size(), 1);
    EXPECT_TRUE(after->requests.first().contains("?p=0001220L")) << after->requests.first().toStdString();
}

TEST_F(UpdateCheck, AnErrorPageAClosedPortAnOversizedOrForeignReplyShowNothing)
{
    auto notFound = startAsking([] { return std::make_unique<TestServer>(404, "2.2.0"); });
    EXPECT_EQ(notFound->requests.size(), 1);
    EXPECT_EQ(Offer(), nullptr);
    notFound.reset();

    auto huge = startAsking([] {
        return std::make_unique<TestServer>(200, "3.0.0 " + QByteArray(VersionCheck::kMaxReplyBytes, 'x'));
    });
    EXPECT_EQ(huge->requests.size(), 1);
    EXPECT_EQ(Offer(), nullptr);
    huge.reset();

    auto markup =
        startAsking([] { return std::make_unique<TestServer>(200, "<html><body>hello</body></html>"); });
    EXPECT_EQ(markup->requests.size(), 1);
    EXPECT_EQ(Offer(), nullptr);
    markup.reset();

    // A port nobody listens on: the server is gone before the program asks.
    QString closedUrl;
    {
        TestServer gone;  // made and gone with the application object there
        closedUrl = gone.url();
    }
    ASSERT_FALSE(closedUrl.endsWith(":0"));
    startAskingUrl(closedUrl);
    EXPECT_EQ(Offer(), nullptr);

    // Only web addresses are asked.
    startAskingUrl("file:///etc/passwd");
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(app_->model().lastUpdateCheckVersion, 0);
}

TEST_F(UpdateCheck, AServerThatNeverAnswersHoldsUpNothingAndIsGivenUp)
{
    App& app = makeApp();
    TestServer silent(200, "2.2.0", false);
    app.model().updateServerAddress = silent.url();
    app.Event_Open();
    // Start-up is over and the question is still open: nothing waited for it.
    EXPECT_TRUE(Window1::existing()->isVisible());
    auto* check = app_->findChild<VersionCheck*>();
    ASSERT_NE(check, nullptr);
    QSignalSpy done(check, &VersionCheck::finished);
    // However slowly the request arrives, the question stays open once it is there.
    EXPECT_TRUE(QTest::qWaitFor([&silent] { return !silent.requests.isEmpty(); }, kReplyWaitMs));
    EXPECT_FALSE(done.wait(300));
    EXPECT_EQ(silent.requests.size(), 1);
    EXPECT_EQ(Offer(), nullptr);

    // Its deadline ends it without an offer.
    VersionCheck own;
    own.setDeadlineMs(kShortTimeoutMs);
    expectEndsWithoutOffer(own, {QUrl(silent.url()), 1});
}

TEST_F(UpdateCheck, TheServerAndProductComeFromTheEnvironmentAndTheDefaultFailsAtOnce)
{
    qputenv(VersionCheck::kUrlVariable, "http://127.0.0.1:8123");
    qputenv(VersionCheck::kProductVariable, "42");
    App& app = makeApp();
    EXPECT_EQ(app.model().updateServerAddress, "http://127.0.0.1:8123");
    EXPECT_EQ(app.model().updateProductNumber, 42);
    qunsetenv(VersionCheck::kUrlVariable);
    qunsetenv(VersionCheck::kProductVariable);
    const VersionCheck::Server server = VersionCheck::ServerFromEnvironment();
    EXPECT_EQ(server.address.host(), "127.0.0.1");
    EXPECT_EQ(server.productNumber, VersionCheck::kDefaultProductNumber);
    VersionCheck own;
    expectEndsWithoutOffer(own, server);
}

// A reply that keeps arriving is cut off when the question's time is up, however steadily it
// comes: a reply dripped past the deadline is no answer.
TEST_F(UpdateCheck, AReplyStillArrivingAtTheDeadlineIsGivenUp)
{
    makeApp();
    DrippingServer server;
    VersionCheck own;
    own.setDeadlineMs(kShortTimeoutMs);
    expectEndsWithoutOffer(own, {QUrl(server.url()), 1});
    EXPECT_GT(server.dripsSent(), 0) << "the reply had begun to drip";
    EXPECT_LT(server.dripsSent(), DrippingServer::kDrips);  // it was still dripping
}

// An endless body is read no further than the reply's limit, network buffers included: while
// the main thread is busy (start-up), nothing piles up behind it. The kernel's socket buffers
// take a few megabytes at most; reading on took hundreds.
TEST_F(UpdateCheck, AnEndlessReplyIsReadNoFurtherThanItsLimit)
{
    constexpr qint64 kAllowedBytes = 16 * 1024 * 1024;
    constexpr int kBusyStartUpMs = 500;
    makeApp();
    EndlessServer server;
    VersionCheck own;
    QSignalSpy offered(&own, &VersionCheck::newVersionOffered);
    QSignalSpy ended(&own, &VersionCheck::finished);
    own.CheckForLatestVersion({QUrl(server.url()), 1}, {2, 1, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.asked(); }, kReplyWaitMs));
    // The reply comes while the main thread is at its other start-up work; the network thread
    // goes on meanwhile.
    server.answer();
    QThread::msleep(kBusyStartUpMs);
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended.count() == 1; }, kReplyWaitMs));
    EXPECT_EQ(offered.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&server] { return server.done(); }, kReplyWaitMs));
    EXPECT_LT(server.bytesSent(), kAllowedBytes);
}

}  // namespace
