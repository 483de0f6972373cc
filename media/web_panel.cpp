/*
 * Puts a browser into each web panel on its first navigation and forwards the browser's load
 * signals as the panel's own. The browser comes from a factory tests may set, else from
 * EngineBackend around the engine plug-in. The free handlers record addresses in the client and
 * show or hide the panels; ConnectWebPanels wires them to both panels.
 */
#include "media/web_panel.h"

#include "core/client.h"
#include "media/web_engine_loader.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace quorvane::media {

namespace {

// The browser of the engine plug-in; without the plug-in every navigation fails.
class EngineBackend : public WebPanelBackend
{
public:
    explicit EngineBackend(WebEnginePlugin *engine) : engine_(engine)
    {
        // Without the engine a plain widget stands in for the view.
        if (!engine_) {
            view_ = new QWidget;
            return;
        }
        // The plug-in's callback may outlive this backend; the guarded pointer turns it into a
        // no-op once the backend is gone.
        QPointer<EngineBackend> self(this);
        view_ = engine_->makeView([self](const QUrl &url, bool ok) {
            if (!self)
                return;
            if (ok) {
                Q_EMIT self->downloadComplete(url);
                Q_EMIT self->documentComplete(url);
            } else {
                Q_EMIT self->navigateError(url);
            }
        });
    }
    ~EngineBackend() override
    {
        // A view the panel's layout has taken in is deleted by its parent; only an unparented one
        // is deleted here.
        if (view_ && !view_->parent())
            delete view_;
    }
    QWidget *view() override { return view_; }
    void navigate(const QUrl &url) override
    {
        if (engine_) {
            engine_->navigate(view_, url);
            return;
        }
        // Queued, so the failure arrives after navigate returns, as a real page load would; Qt
        // drops it if this backend is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, url] { Q_EMIT navigateError(url); }, Qt::QueuedConnection);
    }

private:
    WebEnginePlugin *engine_;
    QPointer<QWidget> view_;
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
    // An empty factory means the engine plug-in, which WebEngine() loads on this first use.
    backend_ = Factory() ? Factory()() : std::make_unique<EngineBackend>(WebEngine());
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
    // location_ takes even a refused address, so LocationURL reports it after the error.
    location_ = url;
    if (!IsWebAddress(url)) {
        // Reported later, as a browser reports a failed page, so that the caller's showing the
        // panel comes first and the error's hiding last.
        QMetaObject::invokeMethod(
            this, [this, url] { Q_EMIT NavigateError(url); }, Qt::QueuedConnection);
        return;
    }
    // Only a valid web address creates the backend, so a bad address never loads the engine.
    if (!backend_)
        makeBackend();
    backend_->navigate(url);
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
    // A bird at (100, 40) puts the panel at (102, 42); without one the panel shows where it
    // stands.
    if (bird)
        panel.move(bird->x() + 2, bird->y() + 2);
    panel.raise();
    panel.setVisible(true);
}

void WebBrowser1_NavigateError(Client &client, WebPanel &panel)
{
    panel.setVisible(false);
    // Nothing here clears this flag, so later loads no longer show WebBrowser1.
    client.media.WebPanelError = true;
}

void WebBrowser2_NavigateError(Client &, WebPanel &panel)
{
    panel.setVisible(false);
}

void ConnectWebPanels(Client &client, WebPanel *webBrowser1, WebPanel *webBrowser2, QWidget *bird)
{
    // The client is captured by address and must outlive both panels; each connection uses its
    // panel as context, so it ends when that panel is destroyed.
    Client *c = &client;
    // A guarded pointer: if bird is deleted, DocumentComplete shows the panel without moving it.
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
    // WebBrowser2 gets no DocumentComplete handler, so these handlers never show it.
    if (webBrowser2) {
        QObject::connect(webBrowser2, &WebPanel::DownloadComplete, webBrowser2,
                         [c, webBrowser2] { WebBrowser2_DownloadComplete(*c, *webBrowser2); });
        QObject::connect(webBrowser2, &WebPanel::NavigateError, webBrowser2,
                         [c, webBrowser2] { WebBrowser2_NavigateError(*c, *webBrowser2); });
    }
}

} // namespace quorvane::media
