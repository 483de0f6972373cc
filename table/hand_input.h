#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"
#include "rules/play_check.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

// The player's input on the own hand: raising and lowering tiles, the play check with its
// reading chooser and refusals, the play, hint and pass buttons and the right-click play or
// pass. It changes the table through the table view and queues records for the server.
namespace quorvane::table {

class ReadingChooser;

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// The pass record: command 7, the own seat flag, 1 in byte 15.
GameMsg PassRecord(uint8_t ownSeat);

class HandInput : public QObject
{
public:
    // mainWindow: the table window the notices and the chooser are centred over.
    HandInput(net::NetContext &net, QWidget *mainWindow);
    ~HandInput() override;

    // Hides a dialog of the table by its name (created hidden when it does not exist yet).
    std::function<void(const char *name)> hideDialog;

    // The play check of the raised tiles.
    void chupaijudge();
    // The reading chooser frmSelect, made on first use; null before.
    ReadingChooser *chooser() const { return chooser_.get(); }
    void lbSelect_Click(int row);
    void lbCancel_Click();
    // The window closes: the chooser goes (the table window is enabled again).
    void UnloadChooser();

    // Mouse on a tile picture and on the table picture (button 1 left, 2 right).
    void MJ_Image_MouseDown(int index, int button);
    void Pic1_MouseDown(int button);
    void Pic1_Click();

    // The play (0), hint (1) and pass (2) buttons.
    void Operation_Click(int index);
    void Operation_MouseDown(int index);
    void Operation_MouseMove(int index);

    // Every raised own tile back into its row.
    void LowerSelection();

private:
    net::TableView &view() const { return net_.hooks.view(); }
    void sound(const char *file);
    ReadingChooser &ensureChooser();
    void closeChooser();
    void refuse(char overlay);
    void accept(const RaisedTiles &tiles, int row);
    void rightClick();
    void rightClickPass();
    void passButton();
    void hintPass();
    void showCandidate(const int8_t *slots, int count);
    void showOperationPicture(int index, int entry);
    // An own tile between its rest and raised heights; a tile at neither stays.
    void shiftTile(int img, const OwnTileHeights &h, bool raise);

    net::NetContext &net_;
    QPointer<QWidget> main_;
    std::unique_ptr<ReadingChooser> chooser_;
};

} // namespace quorvane::table
