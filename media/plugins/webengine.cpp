// The web panels' browser: Qt WebEngine behind the WebEnginePlugin interface.
#include "media/web_address.h"
#include "media/web_engine_plugin.h"

#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineView>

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

} // namespace

class WebEngineViews : public QObject, public WebEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuorvaneWebEnginePlugin_iid)
    Q_INTERFACES(quorvane::media::WebEnginePlugin)

public:
    QWidget *makeView(std::function<void(const QUrl &, bool)> loaded) override
    {
        auto *view = new QWebEngineView;
        view->setPage(new GuardedPage(view));
        view->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(view, &QWebEngineView::loadFinished, view,
                         [view, loaded = std::move(loaded)](bool ok) { loaded(view->url(), ok); });
        return view;
    }

    void navigate(QWidget *view, const QUrl &address) override
    {
        if (auto *engine = qobject_cast<QWebEngineView *>(view))
            engine->setUrl(address);
    }
};

} // namespace quorvane::media

#include "webengine.moc"
