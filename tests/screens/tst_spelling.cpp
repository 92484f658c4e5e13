// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramTexts.h"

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
    // A negative pronoun split by a preposition is written in three words:
    // "не с кем", not the past tense "нес".
    "не с",
};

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
    // The desktop menu and software centres show the package's own texts.
    const QList<TText> texts = AllTexts + PackageTexts();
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
