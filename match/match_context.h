#pragma once

#include "core/client.h"
#include "match/match_controls.h"
#include "net/hooks.h"

#include <QObject>
#include <QString>
#include <memory>

namespace quorvane::match {

class ConfigDownload;

// Calls the tournament code makes into other modules. Each does nothing until the module
// that owns the work fills it in at start-up.
struct MatchHooks
{
    // A line for the chat log window (it ignores blank texts).
    net::Hook<void(const QString &text)> AddTalkText;
    // A text for the scrolling ticker moveWord1.
    net::Hook<void(const QString &text)> TickerAdd;
    // The gold caption of a seat's Cash label (relative seat 0..3).
    net::Hook<void(int seat, const QString &caption)> SetCashCaption;
    // Sets the table's ID_num to 0 (command 47).
    net::Hook<void()> ResetIdNum;
    // The shop and prize commands 85, 86, 93, 94 and 95.
    net::Hook<void(RecvHeader &info, GameMsg &msg)> ShopCommand;
    // A goods entry of the catalogue by id: its name and unit; false when there is none.
    net::Hook<bool(int32_t id, QString &name, QString &unit)> FindGoods;
    // The controls model changed; the panels show it again.
    net::Hook<void()> ControlsChanged;
    // Slides a panel open (0 match list, 1 ranking) from the given start point. Until the
    // table window fills it in, the panel simply ends up visible at once.
    net::Hook<void(int panel, double startLeft, double startTop)> AnimatePanel;
};

// The tournament module's objects around the client's state: the controls model, the
// hooks into other modules and the configuration download.
class MatchContext : public QObject
{
    Q_OBJECT
public:
    explicit MatchContext(Client &client, QObject *parent = nullptr);
    ~MatchContext() override;

    Client &client;
    MatchState &state() { return client.match; }
    MatchControls ui;
    MatchHooks hooks;
    std::unique_ptr<ConfigDownload> Inet1;

    // The folder the configuration file is kept in (the program's folder unless a test
    // set another).
    QString folder() const;
    void setFolder(const QString &folder) { folder_ = folder; }

    void changed() { hooks.ControlsChanged(); }

private:
    QString folder_;
};

} // namespace quorvane::match
