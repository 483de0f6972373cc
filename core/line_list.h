#pragma once

#include <QAbstractScrollArea>
#include <QStringList>

namespace quorvane {

// A list box of one-line rows, all of one height: the chat log's list. Adding rows costs the
// same however many the list holds (nothing already in it is measured or laid out again),
// and painting draws only the rows in view. It scrolls by whole rows; a click selects a row.
class LineList : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit LineList(QWidget *parent = nullptr);

    int count() const { return int(lines_.size()); }
    QString text(int row) const { return lines_.value(row); }
    const QStringList &lines() const { return lines_; }
    void addItem(const QString &line);
    void addItems(const QStringList &lines);
    void clear();

    // The first row shown; set it as far as the rows allow.
    int topIndex() const;
    void setTopIndex(int row);
    void scrollToBottom();
    int currentRow() const { return current_; }
    // The rows that fit in the box.
    int visibleRows() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int rowHeight() const;
    void updateScrollRange();

    QStringList lines_;
    int current_ = -1;
};

} // namespace quorvane
