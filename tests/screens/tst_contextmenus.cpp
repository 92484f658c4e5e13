// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Run.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

namespace {

// The texts of the open menu's items (submenus included) without the
// shortcut that follows a tab; then it is closed. Empty when no menu is open.
QStringList ReadOpenMenu()
{
    QStringList items;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return items;
    std::function<void(QMenu *)> read = [&](QMenu *of) {
        for (QAction *action : of->actions()) {
            if (action->isSeparator())
                continue;
            items << action->text().section('\t', 0, 0).remove('&');
            if (action->menu())
                read(action->menu());
        }
    };
    read(menu);
    menu->close();
    return items;
}

// Opens the context menu a right click on the widget brings up and reads it.
QStringList ContextMenuItems(QWidget *target)
{
    // A scroll bar runs its menu in a loop of its own: read it from inside.
    // Text boxes and fields pop theirs up and return.
    QStringList items;
    QTimer reader; // gone with this call, so it never reads a later menu
    reader.setSingleShot(true);
    QObject::connect(&reader, &QTimer::timeout, [&] { items = ReadOpenMenu(); });
    reader.start(0);
    const QPoint where = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, target->mapToGlobal(where));
    QApplication::sendEvent(target, &event);
    if (items.isEmpty())
        items = ReadOpenMenu();
    return items;
}

} // namespace

class TestContextMenus : public QObject {
    Q_OBJECT

private slots:
    void everyItemIsRussian_data();
    void everyItemIsRussian();
};

void TestContextMenus::everyItemIsRussian_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("scrollBar");
    for (const char *form : {"TForm1", "TForm4", "TForm5", "TForm6", "TForm7"}) {
        QTest::addRow("%s Memo1", form) << form << "Memo1" << false;
        QTest::addRow("%s Memo1 scroll bar", form) << form << "Memo1" << true;
    }
    QTest::newRow("TForm6 Edit1") << "TForm6"
                                  << "Edit1" << false;
}

// Whatever the desktop's language (the tests run in the C locale), the menus
// Qt makes for text boxes, the field and scroll bars speak Russian.
void TestContextMenus::everyItemIsRussian()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(bool, scrollBar);
    TRun run;
    QWidget *target = Control(form, control);
    QVERIFY(target);
    if (auto *memo = qobject_cast<QPlainTextEdit *>(target))
        target = scrollBar ? static_cast<QWidget *>(memo->verticalScrollBar()) : memo->viewport();
    FormNamed(form)->show();

    const QStringList items = ContextMenuItems(target);
    QVERIFY2(!items.isEmpty(), "no menu opened, or one without items");
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QString &item : items)
        QVERIFY2(item.contains(cyrillic) && !item.contains(latin), qPrintable(item));
}

QTEST_MAIN(TestContextMenus)
#include "tst_contextmenus.moc"
