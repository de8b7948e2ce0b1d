// The 提示 box as the program shows it: modal, titled, our error mark and one 确定 of a
// Windows message box's size; the box the skin check draws is the same to the pixel.

#include "support/testservices.h"

#include "widgets/messagebox.h"

#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace zembrac;
using namespace zembrac::test;

class TestMessageBox final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFonts(); }

    // The real box: modal, titled, error icon, one OK button.
    void realMessageBoxShowsTheErrorIconAndOneButton()
    {
        QtMessageBox messages;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool modal = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            modal = box->isModal();
            box->defaultButton()->click();
        });
        messages.showError(nullptr, QStringLiteral("提示"), QStringLiteral("请先填写公众号"));
        QCOMPARE(title, QStringLiteral("提示"));
        QCOMPARE(text, QStringLiteral("请先填写公众号"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        QVERIFY(modal);
    }

    // The box the skin check draws is the shown one to the pixel, without its error kind.
    void drawnOnlyBoxDrawsAsTheShownOne()
    {
        const auto drawn = [](BoxUse use) {
            const std::unique_ptr<QMessageBox> box =
                errorBox(nullptr, QStringLiteral("提示"), QStringLiteral("请先填写公众号"), use);
            box->setAttribute(Qt::WA_DontShowOnScreen);
            box->show();
            return box->grab().toImage();
        };
        const QImage shown = drawn(BoxUse::Shown);
        QVERIFY(!shown.isNull());
        QCOMPARE(drawn(BoxUse::DrawnOnly), shown);
    }

    // The 提示 box's button is at least as large as a Windows message box's, 75 x 23.
    void messageBoxButtonHasWindowsProportions()
    {
        VirtualWindow w;
        QSize button;
        QTimer::singleShot(0, [&button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                button = box->defaultButton()->size();
                box->accept();
            }
        });
        QtMessageBox().showError(w.form.get(), QStringLiteral("提示"),
                                 QStringLiteral("请先填写公众号"));
        QVERIFY2(button.width() >= 75 && button.height() >= 23,
                 qPrintable(QStringLiteral("%1 x %2").arg(button.width()).arg(button.height())));
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
