#pragma once

#include "table/dialog_window.h"

#include <array>

class QLabel;

namespace quorvane::table {

// The rules window rule "规则": the text of rule.ini in the program's folder, read once when
// the window is made, and a close cross. Hidden, never unloaded by its own code.
class RuleDialog : public DialogWindow
{
    Q_OBJECT
public:
    // folder: where rule.ini is read from.
    RuleDialog(const QString &folder, QWidget *owner);

    QLabel *Label2 = nullptr;
    QLabel *Image_Close = nullptr;

    void Image_Close_MouseMove();
    void Form_MouseMove();
    void Image_Close_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setClose(int picture, const char *tag);
};

// The player card Information: nine value labels beside the field titles of its ground.
// The table's head-picture hover fills, places and shows it.
class InformationDialog : public DialogWindow
{
    Q_OBJECT
public:
    explicit InformationDialog(QWidget *owner);

    std::array<QLabel *, 9> Inf{};
};

} // namespace quorvane::table
