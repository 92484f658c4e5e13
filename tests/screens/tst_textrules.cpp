#include "ProgramTexts.h"

#include <QRegularExpression>

// Rules of form that every text the program shows keeps, whatever its
// wording: where its rows may break, the marks the program's typography
// leaves out, whom each text speaks to, and what a question may not ask
// with. Each table also holds a made-up text that breaks its rule, so that
// a rule which stopped matching anything would show.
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
// preposition, which belongs with the word after it.
QStringList LineEndFaults(const TText &text)
{
    static const QRegularExpression preposition = Words("(?<!\\w)[вксуо]$");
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

    auto planted = [](const QString &line) { return TTexts{Planted({line}, TTextKind::Question)}; };
    QTest::newRow("planted: не можешь")
        << planted("Если тебе что-то нужно, ты не можешь ждать?") << false << true;
    QTest::newRow("planted: не любишь") << planted("Ты не любишь шумные игры?") << false << true;
    QTest::newRow("planted: устал") << planted("Часто ли ты устал после школы?") << true << true;
    QTest::newRow("planted: уверен") << planted("Ты уверен в себе?") << true << true;
    QTest::newRow("planted: сам") << planted("Часто ли ты играешь сам?") << true << true;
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

QTEST_MAIN(TestTextRules)
#include "tst_textrules.moc"
