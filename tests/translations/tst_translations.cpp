// The translations in translations/: one finished entry for each text the program looks up and
// none for a text it no longer has, written with the French text's line and column structure,
// and compiled into the program as they are written.

#include "common/Localization.h"
#include "program/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

using namespace vitrine;

namespace {

// One message of a .ts file. Both texts are held with their control characters decoded, so they
// can be compared directly with what the program stores and shows.
struct TsEntry {
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished entry
};

// An element's text, where lupdate writes each control character as <byte value="xd"/>.
QString readText(QXmlStreamReader& xml) {
    // The reader must stand on the element's start tag; afterwards it stands on the matching end
    // tag, so the caller's loop can simply read on.
    QString text;
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
            const QString value = xml.attributes().value(QLatin1String("value")).toString();
            // The leading 'x' is dropped and the rest read as hexadecimal: "xd" gives "d", which
            // is 13, the carriage return.
            text += QChar(value.mid(1).toUShort(nullptr, 16));
            // Moves past the end tag of <byte>. Without this the loop would take that tag for the
            // end of the whole element and cut the text off after its first control character.
            xml.skipCurrentElement();
        }
    }
    return text;
}

// The entries of a .ts by id; a read error leaves `error` set.
QMap<QString, TsEntry> readTs(const QString& path, QString* error) {
    QMap<QString, TsEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        // The map is empty here, so a caller must look at `error` to tell an unreadable file from
        // one without entries.
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            // Kept across turns of the loop: the source and translation elements that follow
            // belong to this id until the next message starts.
            id = xml.attributes().value(QLatin1String("id")).toString();
            // The map holds one entry per id, so the second would write over the first unnoticed.
            if (entries.contains(id))
                *error = QStringLiteral("two entries for %1").arg(id);
            // Creates an empty entry, so that a message without a translation element is found as
            // untranslated instead of missing.
            entries[id];
        } else if (xml.name() == QLatin1String("source")) {
            entries[id].source = readText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes must be read first, since readText() moves the reader off the start
            // tag that carries them.
            entries[id].type = xml.attributes().value(QLatin1String("type")).toString();
            entries[id].translation = readText(xml);
        }
    }
    // Broken XML also ends the loop above, as atEnd() is true after an error. The entries read up
    // to there are still returned.
    if (xml.hasError())
        *error = xml.errorString();
    return entries;
}

// Every key the program looks a text up by, with its built-in text as stored: the source of
// its entry in each .ts.
QMap<QString, QString> programTexts() {
    // The keys come from two enums, each numbered from 0 up to its count, and go into one map by
    // name. A name found in both would keep only the second text.
    QMap<QString, QString> texts;
    for (int i = 0; i < Localization::keyCount; ++i) {
        const auto key = static_cast<Localization::Key>(i);
        texts.insert(QString::fromLatin1(Localization::keyName(key)),
                     Localization::storedText(key));
    }
    for (int i = 0; i < Localization::programKeyCount; ++i) {
        const auto key = static_cast<Localization::ProgramKey>(i);
        texts.insert(QString::fromLatin1(Localization::keyName(key)),
                     Localization::storedText(key));
    }
    return texts;
}

// Finds the key by its name, since Localization takes only the enum values, and returns the text
// as the translators installed at that moment give it. An unknown name gives an empty string,
// which differs from any translation that has text.
QString lookup(const QString& key) {
    for (int i = 0; i < Localization::keyCount; ++i) {
        const auto k = static_cast<Localization::Key>(i);
        if (key == QLatin1String(Localization::keyName(k)))
            return Localization::lookup(k);
    }
    for (int i = 0; i < Localization::programKeyCount; ++i) {
        const auto k = static_cast<Localization::ProgramKey>(i);
        if (key == QLatin1String(Localization::keyName(k)))
            return Localization::lookup(k);
    }
    return {};
}

QStringList tsFiles() {
    const QDir folder(QStringLiteral(VITRINE_TS_DIR));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.ts")}, QDir::Files))
        files << folder.filePath(name);
    return files;
}

// Takes its own copy to sort, so the caller's list keeps its order.
QString listed(QStringList keys) {
    keys.sort();
    return keys.join(QLatin1String(", "));
}

} // namespace

class Translations : public QObject {
    Q_OBJECT

private slots:
    // The other tests make their rows from the files they find, so this one makes sure that the
    // English file is among them and that its translation is built in.
    void englishIsThere() {
        QVERIFY(tsFiles().contains(QStringLiteral(VITRINE_TS_DIR "/vitrine_en.ts")));
        QVERIFY(builtInTranslations().contains(QStringLiteral("en")));
    }

    void eachFileHasAFinishedEntryForEachKeyAndNoOther_data() {
        QTest::addColumn<QString>("path");
        for (const QString& path : tsFiles())
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
    void eachFileHasAFinishedEntryForEachKeyAndNoOther() {
        QFETCH(QString, path);
        QString error;
        const QMap<QString, TsEntry> entries = readTs(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QMap<QString, QString> program = programTexts();
        // Keys are gathered in lists before anything fails, so that a failure names each key of
        // its kind and not just the first.
        QStringList missing, stale, unfinished, outdated;
        for (auto it = program.cbegin(); it != program.cend(); ++it) {
            if (!entries.contains(it.key()))
                missing << it.key();
        }
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (!program.contains(it.key())) {
                stale << it.key();
                // A stale key has no program text; without this it would also be reported as
                // changed French.
                continue;
            }
            // A finished entry has no type attribute and some text. Either an "unfinished" mark or
            // an empty translation is enough to report it.
            if (!it->type.isEmpty() || it->translation.isEmpty())
                unfinished << it.key();
            // An exact comparison, control characters included: a changed line break in the French
            // counts as a change too.
            if (it->source != program.value(it.key()))
                outdated << it.key();
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable("no entry for " + listed(missing) + " (run `make translations`)"));
        QVERIFY2(stale.isEmpty(),
                 qPrintable("entries for keys the program no longer has: " + listed(stale)));
        QVERIFY2(unfinished.isEmpty(), qPrintable("not translated: " + listed(unfinished)));
        QVERIFY2(outdated.isEmpty(),
                 qPrintable("French changed since the entry was written (run `make "
                            "translations`): " +
                            listed(outdated)));
    }

    // Line breaks, columns and a trailing blank carry meaning: the popup's rows, the list's
    // headings, the counter's number after its text.
    void translationKeepsTheStructureOfTheFrench_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        for (const QString& path : tsFiles()) {
            QString error;
            const QMap<QString, TsEntry> entries = readTs(path, &error);
            for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
                // The row is named after file and key, so a failure says which entry to mend.
                QTest::addRow("%s %s", qPrintable(QFileInfo(path).fileName()), qPrintable(it.key()))
                    << it->source << it->translation;
            }
        }
    }
    void translationKeepsTheStructureOfTheFrench() {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        // Counted one by one, so that a tab can't stand in for a line break: three popup rows need
        // exactly two '\r' in both languages.
        QCOMPARE(translation.count(QLatin1Char('\r')), source.count(QLatin1Char('\r')));
        QCOMPARE(translation.count(QLatin1Char('\t')), source.count(QLatin1Char('\t')));
        QCOMPARE(translation.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
        QCOMPARE(translation.endsWith(QLatin1Char(' ')), source.endsWith(QLatin1Char(' ')));
        // A logo of one system's private font shows as a box elsewhere: say it in words.
        QVERIFY(!translation.contains(QChar(0xF8FF)));
        // An empty line stays empty (" "), a line with text keeps some.
        const QRegularExpression breaks(QStringLiteral("[\r\t]"));
        // "a\r \rb" splits into "a", " " and "b"; the middle part must then be blank in the
        // translation too, and the outer two must not.
        const QStringList sourceParts = source.split(breaks);
        const QStringList parts = translation.split(breaks);
        // The counts compared above already make both lists equally long; the smaller size only
        // keeps the index in range.
        for (qsizetype i = 0; i < std::min(parts.size(), sourceParts.size()); ++i)
            QCOMPARE(parts.at(i).trimmed().isEmpty(), sourceParts.at(i).trimmed().isEmpty());
    }

    void englishHasThreePopupRowsAndThreeHeadings() {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/vitrine_en.qm")));
        // The three texts below are read while the translator is installed, because Localization
        // answers in the language of the moment.
        QCoreApplication::installTranslator(&english);
        const QStringList rows = Localization::PopUpMenu_1().split(QLatin1Char('\r'));
        const QStringList headings = Localization::Titre_ListBox().split(QLatin1Char('\t'));
        const QString counter = Localization::StTxt_UpDown();
        // Taken out before the checks, since the last of them needs the French text again.
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(headings.size(), 3);
        for (const QString& text : rows + headings)
            QVERIFY(!text.trimmed().isEmpty());
        QVERIFY(counter.endsWith(QLatin1Char(' ')));
        // The row read earlier is English and the one read now is French. If they were equal, the
        // translation had no effect and the counts above would have been those of the French.
        QVERIFY(rows.at(0) != Localization::PopUpMenu_1().split(QLatin1Char('\r')).at(0));
    }

    // The compiled translation built into the program shows each text as the file has it,
    // line breaks and all.
    void compiledTranslationShowsWhatTheFileSays_data() {
        QTest::addColumn<QString>("path");
        for (const QString& path : tsFiles())
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
    void compiledTranslationShowsWhatTheFileSays() {
        QFETCH(QString, path);
        QString error;
        const QMap<QString, TsEntry> entries = readTs(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QTranslator translator;
        // The compiled file bears the name of its source: "vitrine_en.ts" is looked for as
        // ":/i18n/vitrine_en.qm".
        QVERIFY(translator.load(QStringLiteral(":/i18n/") + QFileInfo(path).completeBaseName() +
                                QStringLiteral(".qm")));
        QCoreApplication::installTranslator(&translator);
        QStringList differ;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            // Goes through the program's own lookup and not the translator directly, so an entry
            // lost in compiling or looked up under another id shows up here.
            if (lookup(it.key()) != it->translation)
                differ << it.key();
        }
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(differ.isEmpty(), qPrintable("shown otherwise: " + listed(differ)));
        // With the translator gone the built-in French must be back, so no English text may have
        // been kept from the lookups above.
        QCOMPARE(Localization::Menu_Fichier(), QStringLiteral("Fichier"));
    }
};

// The program itself is not started here, so the texts are the built-in French except while a test
// has its translator installed.
QTEST_MAIN(Translations)
#include "tst_translations.moc"
