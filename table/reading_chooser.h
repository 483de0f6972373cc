#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

// The reading chooser frmSelect: one choice label per reading of the raised tiles, four to a
// page, with a page button and cancel. It holds no game state; the play check fills it and
// acts on the choice.
namespace quorvane::table {

inline constexpr int kChoiceLabels = 10; // one for every reading the typing keeps
inline constexpr int kFirstPageLabels = 4;

// Tops (pixels) of the choice labels for `count` readings. Page 1 holds labels 0 to 3 one row
// (1.2 label heights) apart; page 2 holds labels 4 to count - 1 from label 0's Top, moved up
// a row for each label beyond four and closed up when needed, so all fit above the page
// buttons.
std::array<double, kChoiceLabels> ChoiceLabelTops(int count);

// A label that acts on a press.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class ReadingChooser : public QWidget
{
    Q_OBJECT
public:
    explicit ReadingChooser(QWidget *parent = nullptr);

    // Design size and places, in pixels.
    static constexpr int kWidth = 277, kHeight = 200;
    static constexpr int kLabelLeft = 10, kLabelWidth = 259, kLabelHeight = 24;
    static constexpr int kLabelTop = 40;
    static constexpr int kButtonsTop = 168;

    // Fills the labels with the readings' captions and shows page 1, centred over `over`.
    void open(const QStringList &captions, QWidget *over);
    // The page button: page 2, or back to page 1.
    void lbNext_Click();

    int readingCount() const { return count_; }
    std::array<ClickLabel *, kChoiceLabels> lbSelect{};
    ClickLabel *lbNext = nullptr;
    ClickLabel *lbCancel = nullptr;

    // What a choice and cancel do (the play check's handlers).
    std::function<void(int row)> onChoose;
    std::function<void()> onCancel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPage(bool second);
    int count_ = 0;
};

} // namespace quorvane::table
