#pragma once

#include "core/client.h"
#include "shop/shop_view.h"

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <vector>

namespace quorvane::shop {

// Settings of the shop; defaults suit a normal run.
struct ShopSettings
{
    // The exchange page opened from the goods window.
    QString exchangeUrl = QStringLiteral("http://www.quorvane.com/duihuan");
    // The maker's site (scheme and host) under which the member, exchange and payment pages
    // lie; pages open only when it is an http or https address.
    QString siteAddress = QStringLiteral("http://www.quorvane.com");
    // The salt of the member link's digest, a value the member page shares.
    QString memberLinkSalt = QStringLiteral("qvmember");
    // When not empty, the scheme, host and port that goods pictures are fetched from,
    // replacing those of the catalogue's address (e.g. "http://127.0.0.1:8080").
    QString picHost;
    // Limits of one goods picture transfer.
    int downloadTimeoutMs = 15000;
    qint64 maxPictureBytes = 1 << 20;
};

// The shop's links to the rest of the client. One per run; tests build their own.
class ShopContext
{
public:
    explicit ShopContext(Client &client, ShopView *view = nullptr);

    Client &client;
    ShopState &state() { return client.shop; }
    const ShopState &state() const { return client.shop; }
    ShopView &view() { return view_ ? *view_ : nullView_; }
    void setView(ShopView *view) { view_ = view; }

    ShopSettings settings;
    // Opens a page in the default browser; tests replace it. Callers pass http and https
    // addresses only.
    std::function<void(const QUrl &)> openInBrowser;
    // The client is leaving through the exit dialog.
    bool exiting() const { return client.net.ExitingFlag; }
    // Entries 1 to RoomChipNum of the match configuration's room chip table.
    std::vector<RoomChip> roomChips() const;
    // The player's own name (the command line's), which keys userinfo.ini.
    QString ownName() const { return client.hand.custom[0].name; }
    // userinfo.ini in the program's folder.
    QString userInfoPath() const;

private:
    ShopView *view_ = nullptr;
    ShopView nullView_;
};

} // namespace quorvane::shop
