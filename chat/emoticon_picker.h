#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace quorvane {
class ucAniGIF;
}

namespace quorvane::chat {

class ChatContext;

inline constexpr int kEmoticonPages = 3;
inline constexpr int kEmoticonCells = 8;
// The picture of emoticon id k (1 to 18) is GIF 667 + k, in the picker and over the seat.
inline constexpr int kEmoticonPictureBase = 667;

// The emoticon picker frmBiaoqing: eight animated cells to a page, three pages.
class EmoticonPicker : public QWidget
{
    Q_OBJECT
public:
    explicit EmoticonPicker(ChatContext &ctx, QWidget *parent = nullptr);

    QWidget *Pic_dynamicBQ = nullptr;
    QWidget *Pic_staticBQ = nullptr;
    std::array<ucAniGIF *, kEmoticonCells> ucAni_DBQ{};
    QLabel *Cmd_Dpp = nullptr;
    QLabel *Cmd_Dnp = nullptr;
    QLabel *Lbl_Dcp = nullptr;
    QLabel *Img_dd = nullptr;
    QLabel *Label_tishi = nullptr;
    int curpage = 1;

    void Cmd_Dnp_Click();
    void Cmd_Dpp_Click();
    void Cell_Click(int cell);
    void Cmd_Dpp_MouseMove();
    void Cmd_Dnp_MouseMove();
    void Pic_dynamicBQ_MouseMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void loadPage();
    void setButton(QLabel *button, int picture, bool enabled);
    // True once for a release over `control` that follows a press on it while shown.
    bool takeClick(QObject *control);

    ChatContext &ctx_;
    // The control the left button went down on since the picker last showed; a release
    // counts as a click only over that control.
    QObject *pressedOn_ = nullptr;
    QObject *clickOn_ = nullptr;
};

// The table's imgword1: opens or closes the picker (closing the log and the phrases).
void imgword1_Click(ChatContext &ctx);

} // namespace quorvane::chat
