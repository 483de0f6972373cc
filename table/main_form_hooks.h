#pragma once

#include "net/hooks.h"

#include <QString>

namespace quorvane::table {

using net::Hook;

// What the table window's start-up and shut-down call in subsystems that are not built yet
// (the window skin, the table's set-up, the goods catalogue, the tournaments, the other
// dialogs). Each does nothing until its module fills it in; the
// goods-catalogue check passes while GetAllGoods is empty.
struct MainFormHooks
{
    // The table window's own later parts.
    Hook<void()> PaintSkin;       // the window frame, for the current size
    Hook<void()> InitTableUI;     // the table's controls get their pictures and places
    Hook<void()> InitTableLayout; // the remaining controls are placed

    // Tournaments and the goods catalogue.
    Hook<void()> initMatchData;
    Hook<void()> InitGoodsPicPaths;
    Hook<bool()> GetAllGoods;

    // The exchange window: hidden (created hidden on first use).
    Hook<void()> HideExchangeWindow;
    // Unloads one dialog by its name, when it is loaded.
    Hook<void(const QString &name)> UnloadDialog;
    // Hides a panel of the table that its module keeps the state of (the tournament panels),
    // by its name; false when no module keeps a panel of that name.
    Hook<bool(const QString &name)> HideTablePanel;
};

} // namespace quorvane::table
