#include "Interpretation.h"
#include "Run.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

// Every Russian word the program shows, checked against Debian's Russian
// dictionary (hunspell-ru), and the one spelling of the introversion term.
namespace {

// Words the dictionary does not know but that are right here, in lower case.
const QSet<QString> Allowed = {
    // The method's author, in the cases the texts use.
    "айзенка",
    "айзенку",
    // Terms of Eysenck's theory that the dictionary lacks. The program spells
    // the introvert's terms as its result titles do, "интраверсия" and
    // "интраверт"; the dictionary knows neither spelling of the noun.
    "интраверсия",
    "интраверсии",
    "интраверт",
    "экстраверсия",
    "экстраверсии",
    "нейротизм",
    "нейротизма",
};

// "не" written apart from a word although the dictionary knows them fused
// (the slip "не уравновешенный" for "неуравновешенный"); these stand apart
// rightly, each for the reason given.
const QSet<QString> AllowedApart = {
    // "Согласен" in the sense "agrees" lives only as a predicate, like "рад"
    // or "должен", and takes "не" apart: "если не согласны".
    "не согласны",
};

struct TText {
    QString Name;
    QStringList Lines;
    // A question breaks only after the hyphen of a hyphenated word, which
    // stays; a prose row ends in a hand hyphenation, which goes.
    bool KeepSplitHyphen = false;
};

// The rows joined into one string, each hyphen-split word made whole again.
QString Joined(const TText &text)
{
    QString whole;
    for (const QString &line : text.Lines) {
        if (whole.endsWith('-') && whole.size() > 1 && whole.at(whole.size() - 2).isLetter()) {
            if (!text.KeepSplitHyphen)
                whole.chop(1);
        } else if (!whole.isEmpty()) {
            whole += ' ';
        }
        whole += line;
    }
    return whole;
}

// Cyrillic words, a hyphenated one ("что-нибудь") as one word.
QStringList Words(const QString &whole)
{
    static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*"));
    QStringList words;
    for (const QRegularExpressionMatch &match : word.globalMatch(whole))
        words << match.captured();
    return words;
}

// Every "не X" pair, in lower case, as "не x".
QStringList ApartPairs(const QStringList &words)
{
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (words.at(i).compare("не", Qt::CaseInsensitive) == 0)
            pairs << ("не " + words.at(i + 1)).toLower();
    return pairs;
}

void AddWindowTexts(QWidget *window, QList<TText> &texts)
{
    const QString form = window->objectName();
    texts.append({form + " caption", {window->windowTitle()}});
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const QString name = form + "." + widget->objectName();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts.append({name, {label->text()}});
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts.append({name, {button->text()}});
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
            texts.append({name, memo->toPlainText().split('\n')});
        if (!widget->accessibleName().isEmpty())
            texts.append({name + " accessible name", {widget->accessibleName()}});
    }
}

void AddResult(const QString &name, const TResultText &result, QList<TText> &texts)
{
    texts.append({name + " title", {QString::fromStdString(result.Title)}});
    texts.append({name + " body", Texts(result.Lines)});
}

// What the windows hold from their designs and set themselves, and every
// text the core can hand them.
QList<TText> ProgramTexts()
{
    QList<TText> texts;
    TRun run;
    Click("TForm1", "Button1"); // the question screen names its window once shown
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName().startsWith("TForm"))
            AddWindowTexts(window, texts);
    texts.append({"application title", {run.App.Title()}});

    for (int no = 1; no <= ItemCount; ++no) {
        TText item{QStringLiteral("item %1").arg(no), {QString::fromUtf8(Items[no].Line1)}, true};
        if (!Items[no].Line2.empty())
            item.Lines << QString::fromUtf8(Items[no].Line2);
        texts.append(item);
    }
    for (TExtraversionBand band : {ebStrongIntroversion, ebModerateIntroversion,
                                   ebModerateExtraversion, ebStrongExtraversion})
        AddResult(QStringLiteral("extraversion band %1").arg(band), ExtraversionResult(band),
                  texts);
    for (TStabilityBand band :
         {sbHighStability, sbAverageStability, sbHighInstability, sbVeryHighInstability})
        AddResult(QStringLiteral("stability band %1").arg(band), StabilityResult(band), texts);
    for (TPersonalityType type : {ptSanguine, ptCholeric, ptPhlegmatic, ptMelancholic})
        AddResult(QStringList{"sanguine", "choleric", "phlegmatic", "melancholic"}.at(type),
                  TypeResult(type), texts);
    texts.append({"lie-scale note", Texts(LieScaleNote())});
    return texts;
}

// The words of `candidates` that hunspell's Russian dictionary does not know.
QSet<QString> UnknownWords(const QSet<QString> &candidates, QString &error)
{
    QProcess hunspell;
    hunspell.start("hunspell", {"-d", "ru_RU", "-i", "UTF-8", "-l"});
    if (!hunspell.waitForStarted()) {
        error = "hunspell did not start: " + hunspell.errorString();
        return {};
    }
    hunspell.write(QStringList(candidates.begin(), candidates.end()).join('\n').toUtf8() + '\n');
    hunspell.closeWriteChannel();
    hunspell.waitForFinished();
    if (hunspell.exitStatus() != QProcess::NormalExit || hunspell.exitCode() != 0) {
        error = "hunspell failed: " + QString::fromUtf8(hunspell.readAllStandardError());
        return {};
    }
    const QStringList lines =
        QString::fromUtf8(hunspell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return {lines.begin(), lines.end()};
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void spelling_data();
    void spelling();
    void oneIntroversionTerm();

private:
    QList<TText> AllTexts;
    QSet<QString> Unknown;
};

void TestSpelling::initTestCase()
{
    AllTexts = ProgramTexts();
    QSet<QString> candidates;
    for (const TText &text : AllTexts) {
        const QStringList words = Words(Joined(text));
        for (const QString &word : words)
            candidates << word;
        for (const QString &pair : ApartPairs(words))
            candidates << QString(pair).remove(' ');
    }
    // A known word and a misspelt one show that the dictionary is the one meant.
    candidates << "темперамент"
               << "темпирамент";
    QString error;
    Unknown = UnknownWords(candidates, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!Unknown.contains("темперамент"));
    QVERIFY(Unknown.contains("темпирамент"));
}

void TestSpelling::spelling_data()
{
    QTest::addColumn<QString>("whole");
    for (const TText &text : AllTexts)
        QTest::newRow(qPrintable(text.Name)) << Joined(text);
}

void TestSpelling::spelling()
{
    QFETCH(QString, whole);
    const QStringList words = Words(whole);
    QStringList faults;
    for (const QString &word : words)
        if (Unknown.contains(word) && !Allowed.contains(word.toLower()))
            faults << word;
    for (const QString &pair : ApartPairs(words))
        if (!Unknown.contains(QString(pair).remove(' ')) && !AllowedApart.contains(pair))
            faults << "\"" + pair + "\" (the dictionary knows it as one word)";
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
}

// One term in the whole program: the titles' "интраверсия", never a second spelling.
void TestSpelling::oneIntroversionTerm()
{
    static const QRegularExpression term(QStringLiteral("интр([ао])верс|интр([ао])верт"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<TText> texts = AllTexts;
    // The desktop menu and software centres show the package's own texts.
    for (const char *file :
         {"packaging/temperament.desktop", "packaging/org.example.temperament.metainfo.xml"}) {
        QFile source(QStringLiteral(TEMPERAMENT_SOURCE_DIR "/") + file);
        QVERIFY2(source.open(QIODevice::ReadOnly), file);
        texts.append({file, {QString::fromUtf8(source.readAll())}});
    }
    QMap<QString, QStringList> byVowel;
    for (const TText &text : texts)
        for (const QRegularExpressionMatch &match : term.globalMatch(Joined(text)))
            byVowel[match.captured(1) + match.captured(2)] << text.Name;
    for (QStringList &names : byVowel)
        names.removeDuplicates();
    QVERIFY2(byVowel.size() == 1,
             qPrintable(QStringLiteral("spelt with а in: %1; with о in: %2")
                            .arg(byVowel.value("а").join(", "), byVowel.value("о").join(", "))));
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
