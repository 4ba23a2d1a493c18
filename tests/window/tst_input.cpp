// Keyboard and drops: F10 and the access keys on either layout, Alt keys that
// no access key takes, and files dropped on the window.
#include <QtTest>

#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include "WindowFixture.h"

Q_DECLARE_METATYPE(TAnswer)

class TestInput : public WindowTest {
    Q_OBJECT

private:
    // Drags `data` onto the editor and drops it there; true when the drop was taken.
    bool drop(QMimeData* data)
    {
        QWidget* target = window->mEditor->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QCoreApplication::processEvents(); // the drop opens its file once the drag has ended
        return dropped.isAccepted();
    }
    QMimeData* fileData(const QString& file)
    {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file)});
        return data;
    }
    void closeMenus()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

private slots:
    void init()
    {
        window = OpenScriptedWindow(script);
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->mEditor->setFocus();
        write(path("dropped.mv"), "D = 4\r\n");
        QFile::remove(path("saved.mv"));
    }
    void cleanup()
    {
        closeMenus();
        DeleteScriptedWindow(window);
    }

    void zoomScalesTheEditorTableAndLog()
    {
        const QFont tableFont = window->sgResults->font();
        const auto wheel = [this](QWidget* viewport, int angle) {
            QWheelEvent turn(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, angle), Qt::NoButton,
                             Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &turn);
        };
        const auto expectZoom = [&](int steps) {
            QCOMPARE(window->zoomSteps(), steps);
            QCOMPARE(window->mEditor->font().pointSize(), 10 + steps);
            QCOMPARE(window->sgResults->font().pointSizeF(), tableFont.pointSizeF() * (10 + steps) / 10);
            QCOMPARE(window->listErrors->font().pointSizeF(), window->sgResults->font().pointSizeF());
        };
        QTest::keySequence(window, QKeySequence::ZoomIn);
        expectZoom(1);
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Equal));
        expectZoom(2);
        QVERIFY(window->sgResults->rowHeight(0) >= QFontMetrics(window->sgResults->font()).height());
        for (int step = 0; step < 3; ++step)
            QTest::keySequence(window, QKeySequence::ZoomOut);
        expectZoom(-1);
        wheel(window->sgResults->viewport(), 120);
        expectZoom(0);
        wheel(window->mEditor->viewport(), 60); // half a notch does nothing yet
        expectZoom(0);
        wheel(window->listErrors->viewport(), 60);
        expectZoom(1);
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_0));
        expectZoom(0);
        QVERIFY(!window->sgResults->testAttribute(Qt::WA_SetFont)); // follows the desktop's font again
    }

    void f10OpensTheFirstMenu()
    {
        QTest::keyClick(window->mEditor, Qt::Key_F10);
        QTRY_VERIFY(window->mnuFile->isVisible());
    }

    void cyrillicAccessKeyOpensItsMenu()
    {
        // Alt+П on the Russian layout: the access key of "&Проект".
        QTest::sendKeyEvent(QTest::Click, window->mEditor, Qt::Key(0x041F), QStringLiteral("п"), Qt::AltModifier);
        QTRY_VERIFY(window->mnuProject->isVisible());
    }

    // On a Latin layout Alt+F and Alt+P match no access key: nothing is typed.
    void unclaimedAltKeysTypeNothing()
    {
        QTest::keyClick(window->mEditor, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(window->mEditor, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(window->mEditor->toPlainText(), QString());
        QVERIFY(!modified());
        QTest::keyClicks(window->mEditor, "fp");
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("fp"));
    }

    void droppedFileOpensThroughThePrompt_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<TAnswer>>("replies");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("saved");
        const QString dropped = "Mirvalto 1.0.0 - [" + path("dropped.mv") + "]";
        const QString kept = QStringLiteral("Mirvalto 1.0.0 - [Безымянный.mv*]");
        QTest::newRow("unchanged: opens, no question") << false << QList<TAnswer>{} << "" << "D = 4\n" << dropped << QByteArray("<none>");
        QTest::newRow("modified, Yes: saves, then opens") << true << QList<TAnswer>{TAnswer::Yes} << "saved.mv" << "D = 4\n"
                                                          << dropped << QByteArray("X");
        QTest::newRow("modified, Yes, save cancelled: keeps") << true << QList<TAnswer>{TAnswer::Yes} << "" << "X" << kept
                                                              << QByteArray("<none>");
        QTest::newRow("modified, No: opens unsaved") << true << QList<TAnswer>{TAnswer::No} << "" << "D = 4\n" << dropped
                                                     << QByteArray("<none>");
        QTest::newRow("modified, Cancel: keeps") << true << QList<TAnswer>{TAnswer::Cancel} << "" << "X" << kept
                                                 << QByteArray("<none>");
    }
    void droppedFileOpensThroughThePrompt()
    {
        QFETCH(bool, changed);
        QFETCH(QList<TAnswer>, replies);
        QFETCH(QString, saveAs);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QByteArray, saved);
        if (changed)
            QTest::keyClicks(window->mEditor, "X");
        for (const TAnswer reply : replies)
            script.replies.push_back(reply);
        script.choices.push_back(saveAs.isEmpty() ? std::optional<QString>() : path(saveAs));
        std::unique_ptr<QMimeData> data(fileData(path("dropped.mv")));
        QVERIFY(drop(data.get()));
        QCOMPARE(window->mEditor->toPlainText(), text);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(script.questions.size(), changed ? 1 : 0);
        QCOMPARE(ReadBytes(path("saved.mv")), saved);
        QVERIFY(script.messages.empty());
    }

    // Text is the editor's to insert; a folder and several files are refused,
    // never pasted as their addresses.
    void dropsThatAreNoFileStayTheEditors()
    {
        QTest::keyClicks(window->mEditor, "A = 1");
        auto text = std::make_unique<QMimeData>();
        text->setText(QStringLiteral("B"));
        drop(text.get());
        QVERIFY(window->mEditor->toPlainText().contains('B'));
        std::unique_ptr<QMimeData> folderData(fileData(folder.path()));
        QVERIFY(!drop(folderData.get()));
        auto twoFiles = std::make_unique<QMimeData>();
        twoFiles->setUrls({QUrl::fromLocalFile(path("dropped.mv")), QUrl::fromLocalFile(path("dropped.mv"))});
        QVERIFY(!drop(twoFiles.get()));
        QVERIFY(script.questions.isEmpty());
        QVERIFY(!window->mEditor->toPlainText().contains("D = 4"));
        QVERIFY(!window->mEditor->toPlainText().contains("file:"));
    }
};

QTEST_MAIN(TestInput)
#include "tst_input.moc"
