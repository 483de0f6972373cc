#pragma once

#include <QLabel>
#include <QString>

namespace quorvane::shop {

// A picture button of the shop's panels: a normal and a hover picture (picture resources),
// the face kept in its tag, the property "Tag" ("0" normal, "1" hover; owners may set other
// values, which the pointer leaves alone). Clicks reach clicked() while it is enabled.
class HoverButton : public QLabel
{
    Q_OBJECT
public:
    HoverButton(QWidget *parent, const QString &name, int normalId, int hoverId);

    void setFaces(int normalId, int hoverId);
    // Loads a picture and sets the tag.
    void showFace(int pictureId, const QString &tag);
    void showNormal() { showFace(normal_, QStringLiteral("0")); }
    void showHover() { showFace(hover_, QStringLiteral("1")); }
    QString tag() const { return property("Tag").toString(); }
    int picture() const { return picture_; }

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int normal_ = 0;
    int hover_ = 0;
    int picture_ = 0;
};

} // namespace quorvane::shop
