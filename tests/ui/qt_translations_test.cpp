// Qt's own dialogs speak Chinese whatever the system's language: the file
// dialog's type column, its dates and the standard buttons.
#include "ui/qt_translations.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class QtTranslationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogsSpeakChineseInAnEnglishSystem() {
        QVERIFY(!kestrin::ui::UseQtTranslations().isEmpty());
        QCOMPARE(QLocale().language(), QLocale::Chinese);
        QTemporaryDir dir;
        QCOMPARE(QFileIconProvider().type(QFileInfo(dir.path())), QString::fromUtf8("文件夹"));
        QVERIFY2(QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat).contains(QString::fromUtf8("月")),
                 "dates in Chinese");
        QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("取消"));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
