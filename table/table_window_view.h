#pragma once

#include "net/table_view.h"

#include <QRectF>
#include <array>

class QLabel;
class QWidget;

namespace quorvane::table {

class MainForm;

// The table window's controls as the record handlers and the leave paths change them.
// Controls of windows that do not exist yet (the result and record dialogs) are skipped.
class TableWindowView : public net::TableView
{
public:
    explicit TableWindowView(MainForm &form);

    // The control a name and index stand for; null when there is none.
    QWidget *control(net::Ctl c, int index) const;

    void setVisible(net::Ctl c, int index, bool visible) override;
    bool isVisible(net::Ctl c, int index) const override;
    void setEnabled(net::Ctl c, int index, bool enabled) override;
    void bringToFront(net::Ctl c, int index) override;
    void setCaption(net::Ctl c, int index, const QString &text) override;
    QString caption(net::Ctl c, int index) const override;
    void setTextColour(net::Ctl c, int index, const QColor &colour) override;
    void setFontSize(net::Ctl c, int index, int points) override;
    void setPicture(net::Ctl c, int index, const net::Picture &picture) override;
    QRect geometry(net::Ctl c, int index) const override;
    void setGeometry(net::Ctl c, int index, const QRect &rect) override;
    void navigate(net::Ctl c, const QString &url) override;
    QStringList sysmsgLines(int list) const override;
    void sysmsgClear(int list) override;
    void sysmsgAdd(int list, const QString &line) override;
    void sendToBack(net::Ctl c, int index) override;
    void setTag(net::Ctl c, int index, const QString &tag) override;
    int upperBound(net::Ctl c) const override;
    net::WindowState windowState() const override;
    void restoreWindow() override;
    void showNormal() override;
    void takeFocus() override;
    bool windowEnabled() const override;
    void setWindowEnabled(bool enabled) override;
    void stopTableAnimation() override;
    void playStartAnimation(const QRect &rect, int frameMs) override;
    void showOtherExit() override;
    bool shuffleTimerEnabled() const override;
    void startShuffleTimer() override;
    void stopShuffleTimer() override;
    double playAreaWidth() const override;
    void resetExitDialog() override;
    bool exitDialogVisible() const override;
    void unloadExitDialog() override;
    void centreScoreDialog() override;
    void showScoreDialog() override;

    // The 120 tile pictures MJ_Image of the window, stretching their pictures to their size.
    // Positions keep their fractions for the layout code.
    bool loadTilePicture(int index, int resourceId) override;
    void setTileVisible(int index, bool visible) override;
    bool tileVisible(int index) const override;
    void setTileEnabled(int index, bool enabled) override;
    QRectF tileGeometry(int index) const override;
    void setTileGeometry(int index, const QRectF &rect) override;
    void tileToFront(int index) override;
    void tileToBack(int index) override;
    // The label of tile picture index; null for an index out of range.
    QLabel *tileLabel(int index);

private:
    MainForm &form_;
    std::array<QRectF, kTileImageCount> tileRects_{};
};

} // namespace quorvane::table
