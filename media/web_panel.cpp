#include "media/web_panel.h"

#include "core/client.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

namespace quorvane::media {

namespace {

// A page that follows only http and https links and opens no windows of its own.
class GuardedPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        return IsWebAddress(url);
    }
};

class WebEngineBackend : public WebPanelBackend
{
public:
    WebEngineBackend() : view_(new QWebEngineView)
    {
        view_->setPage(new GuardedPage(view_));
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
            const QUrl url = view_->url();
            if (ok) {
                Q_EMIT downloadComplete(url);
                Q_EMIT documentComplete(url);
            } else {
                Q_EMIT navigateError(url);
            }
        });
    }
    ~WebEngineBackend() override
    {
        if (view_ && !view_->parent())
            delete view_;
    }
    QWidget *view() override { return view_; }
    void navigate(const QUrl &url) override { view_->setUrl(url); }

private:
    QPointer<QWebEngineView> view_;
};

WebPanel::BackendFactory &Factory()
{
    static WebPanel::BackendFactory factory;
    return factory;
}

} // namespace

QWidget *NullWebPanelBackend::view()
{
    if (!view_)
        view_ = new QWidget;
    return view_;
}

void NullWebPanelBackend::navigate(const QUrl &url)
{
    navigations.append(url);
}

void NullWebPanelBackend::finishLoad(bool ok)
{
    const QUrl url = navigations.isEmpty() ? QUrl() : navigations.last();
    if (ok) {
        Q_EMIT downloadComplete(url);
        Q_EMIT documentComplete(url);
    } else {
        Q_EMIT navigateError(url);
    }
}

WebPanel::WebPanel(QWidget *parent) : QWidget(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebPanel::~WebPanel() = default;

void WebPanel::SetBackendFactory(BackendFactory factory)
{
    Factory() = std::move(factory);
}

void WebPanel::makeBackend()
{
    backend_ = Factory() ? Factory()() : std::make_unique<WebEngineBackend>();
    QWidget *view = backend_->view();
    view->setContextMenuPolicy(Qt::NoContextMenu);
    layout()->addWidget(view);
    connect(backend_.get(), &WebPanelBackend::downloadComplete, this, [this](const QUrl &url) {
        // Every new document loses its context menu too.
        if (backend_)
            backend_->view()->setContextMenuPolicy(Qt::NoContextMenu);
        Q_EMIT DownloadComplete(url);
    });
    connect(backend_.get(), &WebPanelBackend::documentComplete, this, &WebPanel::DocumentComplete);
    connect(backend_.get(), &WebPanelBackend::navigateError, this, &WebPanel::NavigateError);
}

void WebPanel::Navigate(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    location_ = url;
    if (!IsWebAddress(url)) {
        // Reported later, as a browser reports a failed page, so that the caller's showing the
        // panel comes first and the error's hiding last.
        QMetaObject::invokeMethod(
            this, [this, url] { Q_EMIT NavigateError(url); }, Qt::QueuedConnection);
        return;
    }
    if (!backend_)
        makeBackend();
    backend_->navigate(url);
}

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void PrepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
}

void WebBrowser1_DownloadComplete(Client &client, const WebPanel &panel)
{
    client.media.M_Dom = panel.LocationURL();
}

void WebBrowser2_DownloadComplete(Client &client, const WebPanel &panel)
{
    client.media.M_Dom2 = panel.LocationURL();
}

bool M_Dom_oncontextmenu()
{
    return false;
}

bool M_Dom2_oncontextmenu()
{
    return false;
}

void WebBrowser1_DocumentComplete(Client &client, WebPanel &panel, const QWidget *bird)
{
    if (client.media.WebPanelError)
        return;
    if (bird)
        panel.move(bird->x() + 2, bird->y() + 2);
    panel.raise();
    panel.setVisible(true);
}

void WebBrowser1_NavigateError(Client &client, WebPanel &panel)
{
    panel.setVisible(false);
    client.media.WebPanelError = true;
}

void WebBrowser2_NavigateError(Client &, WebPanel &panel)
{
    panel.setVisible(false);
}

void ConnectWebPanels(Client &client, WebPanel *webBrowser1, WebPanel *webBrowser2, QWidget *bird)
{
    Client *c = &client;
    QPointer<QWidget> frame(bird);
    if (webBrowser1) {
        QObject::connect(webBrowser1, &WebPanel::DownloadComplete, webBrowser1,
                         [c, webBrowser1] { WebBrowser1_DownloadComplete(*c, *webBrowser1); });
        QObject::connect(webBrowser1, &WebPanel::DocumentComplete, webBrowser1,
                         [c, webBrowser1, frame] {
                             WebBrowser1_DocumentComplete(*c, *webBrowser1, frame.data());
                         });
        QObject::connect(webBrowser1, &WebPanel::NavigateError, webBrowser1,
                         [c, webBrowser1] { WebBrowser1_NavigateError(*c, *webBrowser1); });
    }
    if (webBrowser2) {
        QObject::connect(webBrowser2, &WebPanel::DownloadComplete, webBrowser2,
                         [c, webBrowser2] { WebBrowser2_DownloadComplete(*c, *webBrowser2); });
        QObject::connect(webBrowser2, &WebPanel::NavigateError, webBrowser2,
                         [c, webBrowser2] { WebBrowser2_NavigateError(*c, *webBrowser2); });
    }
}

} // namespace quorvane::media
