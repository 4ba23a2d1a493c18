// A text of the status bar that is never cut: of its forms, from the
// longest to the shortest, the longest that fits shows. It asks for room
// for the longest and makes do with the room of the shortest. A change of
// the text repaints it alone; the bar is laid out anew only when the room
// it asks for changes, not at every move of the caret.
#pragma once

#include <QStringList>
#include <QWidget>

class TStatusText : public QWidget {
    Q_OBJECT
public:
    // `alignment`: where the text stands in the room it is given.
    explicit TStatusText(Qt::Alignment alignment, QWidget* parent = nullptr);

    void setForms(const QStringList& forms);
    const QStringList& forms() const { return all; }
    // The form that shows at the present width.
    QString shown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int widthOf(const QString& form) const;

    Qt::Alignment alignment;
    QStringList all; // from the longest to the shortest
};
