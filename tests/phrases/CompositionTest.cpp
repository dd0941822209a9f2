/*
 * Checks PhraseLibrary's sentence composition with data-driven QTest cases. QX_formSentence fills
 * a template for a gender and a first name, and QX_getPart picks one form out of an alternative.
 * Each *_data slot builds a table of named rows, and the slot of the same name fetches those
 * columns by name and type and compares the function's result with the expected text. Column names
 * and types must therefore match in both slots.
 */
#include "CompositionTest.h"

#include "phrases/PhraseLibrary.h"

#include <QTest>

void CompositionTest::formSentence_data()
{
    QTest::addColumn<QString>("sentenceTemplate");
    QTest::addColumn<bool>("isMale");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("expected");

    // In "#male/female#" the male flag picks the text before the slash and otherwise the text
    // after it, so "#Er/Sie#" with false gives "Sie".
    QTest::newRow("male alternative") << "#Er/Sie# lernt gern." << true << "Tom" << "Er lernt gern.";
    QTest::newRow("female alternative") << "#Er/Sie# lernt gern." << false << "Eva" << "Sie lernt gern.";
    QTest::newRow("name and alternative") << "_ hilft #seinem/ihrem# Nachbarn." << true << "Jan"
                                          << "Jan hilft seinem Nachbarn.";
    // "_" stands for the first name and "_s" for its genitive. An s is appended, but after s, x, z
    // or ß in either case an apostrophe takes its place, so "Hans" gives "Hans' Heft".
    QTest::newRow("genitive s") << "_s Heft ist ordentlich." << true << "Jan" << "Jans Heft ist ordentlich.";
    QTest::newRow("genitive after s") << "_s Heft ist ordentlich." << true << "Hans" << "Hans' Heft ist ordentlich.";
    QTest::newRow("genitive after capital S") << "_s Heft" << true << "JONAS" << "JONAS' Heft";
    QTest::newRow("capital placeholder after s") << "_S Heft" << true << "Hans" << "Hans' Heft";
    // When the name has no such ending, "_S" keeps its capital as written, so "Jan" gives "JanS".
    QTest::newRow("capital placeholder") << "_S Heft" << true << "Jan" << "JanS Heft";
    QTest::newRow("genitive after s, female") << "_s Heft" << false << "Ines" << "Ines' Heft";
    QTest::newRow("genitive after x") << "_s Heft" << true << "Max" << "Max' Heft";
    QTest::newRow("genitive after capital X") << "_s Heft" << true << "MAX" << "MAX' Heft";
    QTest::newRow("genitive after z") << "_s Heft" << false << "Liz" << "Liz' Heft";
    QTest::newRow("genitive after tz") << "_s Heft" << true << "Fritz" << "Fritz' Heft";
    QTest::newRow("genitive after capital Z") << "_S Heft" << true << "FRITZ" << "FRITZ' Heft";
    QTest::newRow("genitive after ß") << "_s Heft" << true << "Joß" << "Joß' Heft";
    QTest::newRow("genitive after capital ẞ") << "_s Heft" << true << "JOẞ" << "JOẞ' Heft";
    // Only the final letter decides: "Alice" ends in e and takes a plain s.
    QTest::newRow("genitive after ce takes s") << "_s Heft" << false << "Alice" << "Alices Heft";
    QTest::newRow("umlaut name") << "_s Heft, _" << true << "Jürgen" << "Jürgens Heft, Jürgen";
    QTest::newRow("placeholders inside alternative") << "#_s Bruder/_s Schwester# kommt." << false << "Lis"
                                                     << "Lis' Schwester kommt.";
    // An empty name, or a name that is just "_", leaves every placeholder as it stands.
    QTest::newRow("no name keeps placeholders") << "_s Heft, _." << true << "" << "_s Heft, _.";
    QTest::newRow("name _ keeps placeholders") << "_s Heft ist ordentlich." << true << "_"
                                               << "_s Heft ist ordentlich.";
    // The name is inserted as text and not scanned again, so its own "_" or "#" markers stay
    // literal.
    QTest::newRow("name with _ inserted once") << "_ und _s" << true << "A_b" << "A_b und A_bs";
    QTest::newRow("name with # not resolved") << "_ ist #brav/lieb#." << true << "#x/y#" << "#x/y# ist brav.";
    QTest::newRow("empty template with name") << "" << true << "Tom" << "";
    // A slash outside a "#" pair is ordinary text.
    QTest::newRow("no alternative") << "a/b bleibt." << false << "" << "a/b bleibt.";
    QTest::newRow("missing female form, male") << "#Herr#" << true << "Eva" << "Herr";
    // A missing female form yields empty text, not the male form.
    QTest::newRow("missing female form, female") << "#Herr#" << false << "Eva" << "";
    // Only the first two slash-separated fields count; a third is dropped.
    QTest::newRow("two slashes, male") << "#a/b/x#" << true << "" << "a";
    QTest::newRow("two slashes, female") << "#a/b/x#" << false << "" << "b";
    QTest::newRow("empty alternative") << "a/b ##c" << false << "" << "a/b c";
    // An unclosed "#" drops everything after it.
    QTest::newRow("unclosed #") << "Gut.#offen" << true << "" << "Gut.";
    QTest::newRow("unclosed # after alternative") << "#er/sie# kommt #bald" << false << "" << "sie kommt ";
    // "#" marks open and close alternatives in turn. "#X#" and "#Z#" are alternatives with no
    // female form, and Y is plain text between them.
    QTest::newRow("alternatives around text, male") << "#X#Y#Z#" << true << "" << "XYZ";
    QTest::newRow("alternatives around text, female") << "#X#Y#Z#" << false << "" << "Y";
}

void CompositionTest::formSentence()
{
    QFETCH(QString, sentenceTemplate);
    QFETCH(bool, isMale);
    QFETCH(QString, firstName);
    QFETCH(QString, expected);
    QCOMPARE(PhraseLibrary::QX_formSentence(sentenceTemplate, isMale, firstName), expected);
}

void CompositionTest::getPart_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("isMale");
    QTest::addColumn<QString>("expected");

    // QX_getPart takes the part with both, one or neither of its enclosing "#" marks.
    QTest::newRow("with both #") << "#Er/Sie#" << false << "Sie";
    QTest::newRow("without #") << "Er/Sie" << true << "Er";
    QTest::newRow("only opening #") << "#er/sie" << false << "sie";
    QTest::newRow("third field dropped") << "#a/b/c#" << false << "b";
    QTest::newRow("no female form") << "#Herr#" << false << "";
}

void CompositionTest::getPart()
{
    QFETCH(QString, part);
    QFETCH(bool, isMale);
    QFETCH(QString, expected);
    QCOMPARE(PhraseLibrary::QX_getPart(part, isMale), expected);
}
