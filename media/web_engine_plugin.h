#pragma once

#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

// The browser engine lives in a plug-in library beside the program (plugins/ in the program
// folder), loaded when a web panel first navigates, so that start-up never maps the engine
// or the OpenGL stack it wants.
namespace quorvane::media {

class WebEnginePlugin
{
public:
    virtual ~WebEnginePlugin() = default;
    // A browser view with no context menu that follows only http and https links. loaded is
    // called with the page's address when a page has finished loading, or failed to.
    virtual QWidget *makeView(std::function<void(const QUrl &url, bool ok)> loaded) = 0;
    // Loads address into a view made by makeView.
    virtual void navigate(QWidget *view, const QUrl &address) = 0;
};

// The plug-in's file name inside the program folder.
inline constexpr const char *kWebEnginePluginFile = "plugins/quorvane-webengine.so";

} // namespace quorvane::media

#define QuorvaneWebEnginePlugin_iid "org.quorvane.WebEnginePlugin/1"
Q_DECLARE_INTERFACE(quorvane::media::WebEnginePlugin, QuorvaneWebEnginePlugin_iid)
