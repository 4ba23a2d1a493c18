// The message log's view: its lines copy as text, and a line activated (by
// Enter or a double-click) leads to the characters it names.
#pragma once

#include <QListView>

class TLogModel;

class TLogView : public QListView {
    Q_OBJECT
public:
    explicit TLogView(TLogModel* model, QWidget* parent = nullptr);

signals:
    // Line `row` was activated.
    void lineChosen(int row);

private:
    void copyLines();

    TLogModel* lines;
};
