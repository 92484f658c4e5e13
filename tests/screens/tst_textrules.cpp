// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"
#include "ProgramTexts.h"

#include <QRegularExpression>

#include <functional>

// Rules of form that every text the program shows keeps, whatever its
// wording: where its rows may break, the marks the program's typography
// leaves out, whom each text speaks to, what a question may not ask with,
// what a result text must not leave unsaid, and how a lie item's wording
// goes with its key. Each table also holds a made-up text that breaks its
// rule, so that a rule which stopped matching anything would show.
namespace {

using TTexts = QList<TText>;

QRegularExpression Words(const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::UseUnicodePropertiesOption);
}

TTexts OfKind(const TTexts &texts, std::initializer_list<TTextKind> kinds)
{
    TTexts result;
    for (const TText &text : texts)
        if (std::find(kinds.begin(), kinds.end(), text.Kind) != kinds.end())
            result << text;
    return result;
}

TText Planted(const QStringList &lines, TTextKind kind = TTextKind::Portrait)
{
    return {"planted", lines, kind};
}

TTexts PlantedQuestion(const QString &line)
{
    return {Planted({line}, TTextKind::Question)};
}

const TTexts &AllTexts()
{
    static const TTexts texts = ProgramTexts();
    return texts;
}

const TTexts &AllWithPackage()
{
    static const TTexts texts = AllTexts() + PackageTexts();
    return texts;
}

// A row that ends in a hyphen splits a word: each side keeps two letters or
// more with a vowel among them, and the carried part does not open with a
// letter that cannot begin a syllable. No row ends in a one-letter
// preposition or in the particle "не", each of which belongs with the word
// after it.
QStringList LineEndFaults(const TText &text)
{
    static const QRegularExpression preposition = Words("(?<!\\w)[вксуо]$");
    static const QRegularExpression particle = Words("(?<!\\w)не$");
    static const QRegularExpression splitPart = Words("(\\w+)-$");
    static const QRegularExpression carriedPart = Words("^(\\w*)");
    static const QRegularExpression vowel = Words("[аеёиоуыэюя]");
    static const QString noOpening = QStringLiteral("ьъйы");
    QStringList faults;
    for (qsizetype i = 0; i < text.Lines.size(); ++i) {
        const QString line = text.Lines.at(i).trimmed();
        const QString where = text.Name + ": \"" + line + "\"";
        if (preposition.match(line).hasMatch())
            faults << where + " ends in a one-letter preposition";
        if (particle.match(line).hasMatch())
            faults << where + " parts \"не\" from the word it negates";
        const QRegularExpressionMatch split = splitPart.match(line);
        if (!split.hasMatch())
            continue;
        if (i + 1 == text.Lines.size()) {
            faults << where + " splits a word on the last row";
            continue;
        }
        const QString carried = carriedPart.match(text.Lines.at(i + 1)).captured(1);
        for (const QString &part : {split.captured(1), carried})
            if (part.size() < 2 || !vowel.match(part).hasMatch())
                faults << where + " leaves \"" + part + "\" on one side of the split";
        if (!carried.isEmpty() && noOpening.contains(carried.at(0).toLower()))
            faults << where + " carries a part that opens with \"" + carried.at(0) + "\"";
    }
    return faults;
}

QStringList PatternFaults(const TTexts &texts, const QRegularExpression &pattern)
{
    QStringList faults;
    for (const TText &text : texts)
        for (const QRegularExpressionMatch &match : pattern.globalMatch(Joined(text)))
            faults << text.Name + ": \"" + match.captured() + "\"";
    return faults;
}

// Every text of `texts` says what `pattern` matches. A text that does not is
// a fault, and so is a rule left with no text to hold to it.
QStringList UnsaidFaults(const TTexts &texts, const QRegularExpression &pattern)
{
    QStringList faults;
    if (texts.isEmpty())
        faults << "no text to hold to \"" + pattern.pattern() + "\"";
    for (const TText &text : texts)
        if (!pattern.match(Joined(text)).hasMatch())
            faults << text.Name + " does not say \"" + pattern.pattern() + "\"";
    return faults;
}

// The texts of one kind, without the verdict titles that share it.
TTexts Bodies(TTextKind kind)
{
    TTexts result;
    for (const TText &text : OfKind(AllTexts(), {kind}))
        if (!text.Name.endsWith(" title"))
            result << text;
    return result;
}

// The questions whose key, as the questionnaire states it, passes `which`.
TTexts Questions(const std::function<bool(const TItemFacts &)> &which)
{
    TTexts result;
    for (const TText &text : OfKind(AllTexts(), {TTextKind::Question}))
        for (int no = 1; no <= Facts().ItemCount; ++no)
            if (text.Name == QStringLiteral("item %1").arg(no) && which(Facts().Item(no)))
                result << text;
    return result;
}

// In a clause that speaks to the respondent (it has "ты" or a verb in the
// "ты" form), a past-tense or short form that only a boy would use of
// himself: "ты устал", "ты уверен", "ты сам". Full adjectives are left out;
// they agree with nouns too often to tell.
QStringList MasculineFaults(const TText &text)
{
    static const QRegularExpression clauseBreak(QStringLiteral("[,;:?!()\"]"));
    static const QRegularExpression addressed = Words("(?<!\\w)(ты|\\w+(ешь|ёшь|ишь)(ся)?)(?!\\w)");
    static const QRegularExpression masculine =
        Words("(?<!\\w)(\\w{2,}л(ся)?|\\w+(ен|ан|ян)|сам|один|одним|первым|последним|"
              "готов|рад|виноват|должен)(?!\\w)");
    QStringList faults;
    for (const QString &clause : Joined(text).split(clauseBreak))
        if (addressed.match(clause).hasMatch())
            for (const QRegularExpressionMatch &match : masculine.globalMatch(clause))
                faults << text.Name + ": \"" + match.captured() + "\"";
    return faults;
}

// A verb in the "ты" form under "не" leaves "Нет" open to two readings. The
// rule holds in every clause, not only for the main verb: "если ничего не
// делаешь" is as hard to deny.
const QRegularExpression NegatedVerb = Words("(?<!\\w)не\\s+\\w+(ешь|ёшь|ишь)(ся)?(?!\\w)");

// Item 4 stands as the program's quoted lie-scale example, form and all.
const QStringList QuotedExceptions = {"item 4: \"раздражен\""};

// A planted fault must be seen; the program's own texts must have none.
void Expect(const QStringList &faults, bool faulty)
{
    if (faulty)
        QVERIFY2(!faults.isEmpty(), "the planted fault went unseen");
    else
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// The rows of a table of (texts, pattern, faulty).
void ExpectPattern()
{
    QFETCH(TTexts, texts);
    QFETCH(QString, pattern);
    QFETCH(bool, faulty);
    Expect(PatternFaults(texts, Words(pattern)), faulty);
}

} // namespace

class TestTextRules : public QObject {
    Q_OBJECT

private slots:
    void lineEnds_data();
    void lineEnds();
    void forbiddenTokens_data();
    void forbiddenTokens();
    void address_data();
    void address();
    void questions_data();
    void questions();
    void resultsSay_data();
    void resultsSay();
    void lieItems_data();
    void lieItems();
};

void TestTextRules::lineEnds_data()
{
    QTest::addColumn<TTexts>("texts");
    QTest::addColumn<bool>("faulty");
    const TTexts &all = AllTexts();
    QTest::newRow("introduction") << OfKind(all, {TTextKind::Introduction}) << false;
    QTest::newRow("questions") << OfKind(all, {TTextKind::Question}) << false;
    QTest::newRow("result texts") << OfKind(all, {TTextKind::Portrait, TTextKind::Stability,
                                                  TTextKind::LieNote})
                                  << false;
    QTest::newRow("labels") << OfKind(all, {TTextKind::Label}) << false;

    QTest::newRow("planted: one letter left")
        << TTexts{Planted({"Он о-", "бычно спокоен."})} << true;
    QTest::newRow("planted: no vowel left") << TTexts{Planted({"Он вс-", "егда спокоен."})} << true;
    QTest::newRow("planted: carried soft sign")
        << TTexts{Planted({"Он пишет стат-", "ью."})} << true;
    QTest::newRow("planted: split on the last row")
        << TTexts{Planted({"Он спокоен и при-"})} << true;
    QTest::newRow("planted: preposition at the end")
        << TTexts{Planted({"Ему уютно наедине с", "книгой."})} << true;
    QTest::newRow("planted: не at the end")
        << TTexts{Planted({"Он долго думает и не", "торопится."})} << true;
}

void TestTextRules::lineEnds()
{
    QFETCH(TTexts, texts);
    QFETCH(bool, faulty);
    QStringList faults;
    for (const TText &text : texts)
        faults << LineEndFaults(text);
    Expect(faults, faulty);
}

void TestTextRules::forbiddenTokens_data()
{
    QTest::addColumn<TTexts>("texts");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("faulty");
    const TTexts &all = AllWithPackage();
    // The intro's question label stands as the program has always had it.
    TTexts spaced;
    for (const TText &text : all)
        if (text.Name != "TForm1.Label1")
            spaced << text;
    const TTexts stability = OfKind(all, {TTextKind::Stability, TTextKind::Package});

    QTest::newRow("ё") << all << "ё" << false;
    QTest::newRow("guillemets") << all << "[«»]" << false;
    QTest::newRow("em dash") << all << "—" << false;
    QTest::newRow("space before a mark") << spaced << " [,.:;?!)]" << false;
    QTest::newRow("устойчивость") << stability << "устойчивост" << false;

    QTest::newRow("planted: ё") << TTexts{Planted({"Он ещё спокоен."})} << "ё" << true;
    QTest::newRow("planted: guillemets") << TTexts{Planted({"Ответ «Да»."})} << "[«»]" << true;
    QTest::newRow("planted: em dash") << TTexts{Planted({"Он — флегматик."})} << "—" << true;
    QTest::newRow("planted: space before a mark")
        << TTexts{Planted({"Он спокоен , но робок."})} << " [,.:;?!)]" << true;
    QTest::newRow("planted: устойчивость")
        << TTexts{Planted({"Эмоциональная устой-", "чивость."}, TTextKind::Stability)}
        << "устойчивост" << true;
}

void TestTextRules::forbiddenTokens()
{
    ExpectPattern();
}

void TestTextRules::address_data()
{
    QTest::addColumn<TTexts>("texts");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("faulty");
    const TTexts &all = AllTexts();
    const TTexts results =
        OfKind(all, {TTextKind::Portrait, TTextKind::Stability, TTextKind::LieNote});
    // The introduction speaks to the adult as "вы"; only the questions say "ты".
    const QString familiar = "(?<!\\w)(ты|тебя|тебе|тобой|тобою|тво(й|я|е|ё|и|его|ему|ем|им|ю|ей|"
                             "их|ими))(?!\\w)";
    // The result texts speak of the type and never of the reader in the third
    // person, nor for the writer in the first.
    const QString thirdPerson = "(?<!\\w)так(ой|ого|ому|им|ом|ая|ую|ие|их|ими)\\s+(человек|люд)";
    const QString firstPlural = "(?<!\\w)(мы|нас|нам|нами|наш\\w*)(?!\\w)";

    QTest::newRow("introduction: ты")
        << OfKind(all, {TTextKind::Introduction}) << familiar << false;
    QTest::newRow("results: такой человек") << results << thirdPerson << false;
    QTest::newRow("results: мы") << results << firstPlural << false;

    QTest::newRow("planted: ты") << TTexts{Planted({"Если ты согласен, выберите \"Да\"."})}
                                 << familiar << true;
    QTest::newRow("planted: такой человек")
        << TTexts{Planted({"Если рядом такой человек, будьте", "к нему добры."})} << thirdPerson
        << true;
    QTest::newRow("planted: мы") << TTexts{Planted({"Это выводит нас из себя."})} << firstPlural
                                 << true;
}

void TestTextRules::address()
{
    ExpectPattern();
}

void TestTextRules::questions_data()
{
    QTest::addColumn<TTexts>("texts");
    QTest::addColumn<bool>("masculine"); // which rule: masculine forms, else negated verbs
    QTest::addColumn<bool>("faulty");
    const TTexts questions = OfKind(AllTexts(), {TTextKind::Question});
    QTest::newRow("negated verb") << questions << false << false;
    QTest::newRow("masculine form") << questions << true << false;

    QTest::newRow("planted: не можешь")
        << PlantedQuestion("Если тебе что-то нужно, ты не можешь ждать?") << false << true;
    QTest::newRow("planted: не любишь")
        << PlantedQuestion("Ты не любишь шумные игры?") << false << true;
    QTest::newRow("planted: устал")
        << PlantedQuestion("Часто ли ты устал после школы?") << true << true;
    QTest::newRow("planted: уверен") << PlantedQuestion("Ты уверен в себе?") << true << true;
    QTest::newRow("planted: сам") << PlantedQuestion("Часто ли ты играешь сам?") << true << true;
}

void TestTextRules::questions()
{
    QFETCH(TTexts, texts);
    QFETCH(bool, masculine);
    QFETCH(bool, faulty);
    QStringList faults;
    for (const TText &text : texts)
        faults << (masculine ? MasculineFaults(text) : PatternFaults({text}, NegatedVerb));
    for (const QString &exception : QuotedExceptions)
        faults.removeAll(exception);
    Expect(faults, faulty);
}

// What a result text must tell its reader whatever its wording: the lie
// score's range and which way it runs, and, in the stability text that every
// verdict shares, whom to turn to when worries get in the way.
void TestTextRules::resultsSay_data()
{
    QTest::addColumn<TTexts>("texts");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("faulty");
    const TTexts lieNotes = Bodies(TTextKind::LieNote);
    const TTexts stability = Bodies(TTextKind::Stability);
    const QString range = "(?<!\\w)из\\s+12(?!\\d)";
    const QString direction =
        "(?<!\\w)чем\\s+(выше|ниже|больше|меньше)(?!\\w)[^.]*(?<!\\w)тем(?!\\w)";
    const QString helper = "(?<!\\w)(психолог|родител)";

    QTest::newRow("lie note: its range") << lieNotes << range << false;
    QTest::newRow("lie note: which way it runs") << lieNotes << direction << false;
    QTest::newRow("stability: whom to turn to") << stability << helper << false;

    const TTexts plantedNote = {
        Planted({"Низкий балл бывает у тех, кто хочет понравиться."}, TTextKind::LieNote)};
    QTest::newRow("planted: no range") << plantedNote << range << true;
    QTest::newRow("planted: no direction") << plantedNote << direction << true;
    QTest::newRow("planted: no one to turn to")
        << TTexts{Planted({"  Чувствительный человек легко тревожится."}, TTextKind::Stability)}
        << helper << true;
    QTest::newRow("planted: no text at all") << TTexts{} << range << true;
}

void TestTextRules::resultsSay()
{
    QFETCH(TTexts, texts);
    QFETCH(QString, pattern);
    QFETCH(bool, faulty);
    Expect(UnsaidFaults(texts, Words(pattern)), faulty);
}

// A lie item scores the frank answer. Keyed "Да", it asks whether a common
// failing ever happens; keyed "Нет", whether the respondent always or never
// behaves without fault. An item of another scale that asked "всегда" or
// "никогда" would be answered for the look of it, as a lie item is.
void TestTextRules::lieItems_data()
{
    QTest::addColumn<TTexts>("texts");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("said"); // each text says it, else none does
    QTest::addColumn<bool>("faulty");
    const QString admits = "(?<!\\w)(бывает|бывало|случается|случалось)(?!\\w)";
    const QString absolute = "(?<!\\w)(всегда|никогда)(?!\\w)";
    const TTexts keyedYes =
        Questions([](const TItemFacts &key) { return key.Scale == scLie && key.KeyedYes; });
    const TTexts keyedNo =
        Questions([](const TItemFacts &key) { return key.Scale == scLie && !key.KeyedYes; });
    const TTexts others = Questions([](const TItemFacts &key) { return key.Scale != scLie; });

    QTest::newRow("keyed Да: admits a failing") << keyedYes << admits << true << false;
    QTest::newRow("keyed Нет: claims flawless conduct") << keyedNo << absolute << true << false;
    QTest::newRow("other scales: no always or never") << others << absolute << false << false;

    QTest::newRow("planted: keyed Да, nothing admitted")
        << PlantedQuestion("Ты споришь с родителями?") << admits << true << true;
    QTest::newRow("planted: keyed Нет, nothing absolute")
        << PlantedQuestion("Ты обычно убираешь за собой посуду?") << absolute << true << true;
    QTest::newRow("planted: never, on another scale")
        << PlantedQuestion("Ты никогда не скучаешь в компании?") << absolute << false << true;
}

void TestTextRules::lieItems()
{
    QFETCH(TTexts, texts);
    QFETCH(QString, pattern);
    QFETCH(bool, said);
    QFETCH(bool, faulty);
    const QRegularExpression words = Words(pattern);
    Expect(said ? UnsaidFaults(texts, words) : PatternFaults(texts, words), faulty);
}

QTEST_MAIN(TestTextRules)
#include "tst_textrules.moc"
