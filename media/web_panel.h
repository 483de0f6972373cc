#pragma once

#include "media/web_address.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

// The two embedded web panels of the table window (WebBrowser1 and WebBrowser2) and their event
// handlers. A panel makes its browser only when it first navigates, so start-up pays nothing
// for it, and it loads only http and https addresses.
namespace quorvane {
struct Client;
}

namespace quorvane::media {

// The browser inside a panel.
class WebPanelBackend : public QObject
{
    Q_OBJECT
public:
    ~WebPanelBackend() override = default;
    // The widget that shows the page; the panel takes it in as its child.
    virtual QWidget *view() = 0;
    virtual void navigate(const QUrl &url) = 0;

Q_SIGNALS:
    void downloadComplete(const QUrl &url);
    void documentComplete(const QUrl &url);
    void navigateError(const QUrl &url);
};

// A browser that loads nothing: tests finish or fail its navigations themselves.
class NullWebPanelBackend : public WebPanelBackend
{
    Q_OBJECT
public:
    QWidget *view() override;
    void navigate(const QUrl &url) override;
    // Ends the latest navigation: a completed page, or a navigation error.
    void finishLoad(bool ok);

    QList<QUrl> navigations;

private:
    QPointer<QWidget> view_;
};

class WebPanel : public QWidget
{
    Q_OBJECT
public:
    using BackendFactory = std::function<std::unique_ptr<WebPanelBackend>()>;

    explicit WebPanel(QWidget *parent = nullptr);
    ~WebPanel() override;

    // Goes to address. An address that is not http or https is not loaded: the panel reports
    // a navigation error for it, as for a page that failed, after the call has returned.
    void Navigate(const QString &address);
    // The address of the page asked for last; empty before the first navigation.
    QUrl LocationURL() const { return location_; }
    // The browser, or nothing before the first navigation.
    WebPanelBackend *backend() const { return backend_.get(); }

    // Which browser new panels make; an empty factory restores the engine plug-in.
    static void SetBackendFactory(BackendFactory factory);

Q_SIGNALS:
    void DownloadComplete(const QUrl &url);
    void DocumentComplete(const QUrl &url);
    void NavigateError(const QUrl &url);

private:
    void makeBackend();

    std::unique_ptr<WebPanelBackend> backend_;
    QUrl location_;
};

// --- event handlers of the table window ---------------------------------------------------
// Keeps the panel's current document.
void WebBrowser1_DownloadComplete(Client &client, const WebPanel &panel);
void WebBrowser2_DownloadComplete(Client &client, const WebPanel &panel);
// The documents' context-menu event: no context menu over the page.
bool M_Dom_oncontextmenu();
bool M_Dom2_oncontextmenu();
// Unless a navigation error was seen: moves WebBrowser1 into the frame of the picture bird
// (its corner plus 2, 2), brings it to the front and shows it.
void WebBrowser1_DocumentComplete(Client &client, WebPanel &panel, const QWidget *bird);
// Hides WebBrowser1 for the rest of the run (WebPanelError).
void WebBrowser1_NavigateError(Client &client, WebPanel &panel);
// Hides WebBrowser2 until it next shows.
void WebBrowser2_NavigateError(Client &client, WebPanel &panel);
// Connects both panels' events to the handlers above.
void ConnectWebPanels(Client &client, WebPanel *webBrowser1, WebPanel *webBrowser2, QWidget *bird);

} // namespace quorvane::media
