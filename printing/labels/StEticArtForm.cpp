/*
 * Turns an article ID into a printed label: it reads the article, builds a list of tag names and
 * values, writes them into a text template and sends the result to a raw printer. The public print
 * methods differ only in the column they pass on, which decides which tags exist, how the template
 * is loaded and which message an empty printer name gives. Values such as the batch, the carton
 * quantity, the customer order reference and the delivery date are taken from the object's own
 * fields. Printing does not reset them, so a caller must set or blank them before each label.
 * Failures handled here are shown to the user at once and come back as false.
 */
#include "printing/labels/StEticArtForm.h"

#include <QFileInfo>
#include <cmath>

#include "framework/context/TabXForm.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/util/Testo.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kFormatoPrezzo = QStringLiteral("###,###,##0.00");

// Both price tags go through here, so the plain and the raised price share one format.
QString prezzoEtichetta(double valore)
{
    return FormattaNumeroFormato(kFormatoPrezzo, valore, QLatin1Char(','), QLatin1Char('.'));
}

// Trims blanks and control characters at both ends.
QString rifila(const QString& s)
{
    // A text of nothing but blanks ends with a equal to b and gives an empty string.
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a).unicode() <= 32) ++a;
    while (b > a && s.at(b - 1).unicode() <= 32) --b;
    return s.mid(a, b - a);
}

// Word wrap at `colonne` columns with CR as the inserted break; blanks break
// lines, and blanks inside a stretch quoted by ' or " do not.
QString aCapo(const QString& riga, int colonne)
{
    const QChar cr(13);
    auto quota = [](QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); };
    // 1-based positions, as the columns are counted.
    auto at = [&](qsizetype p) { return riga.at(p - 1); };
    const qsizetype n = riga.size();
    QString risultato;
    // All positions are 1-based. `spazio` is the last blank where a break is allowed, and `col` is
    // the column of the next character to read.
    qsizetype pos = 1, inizioRiga = 1, spazio = 0, col = 1;
    QChar virgolette(QLatin1Char(' '));
    while (pos <= n) {
        const QChar c = at(pos);
        if (c == cr) {
            // no CR is left in the text at this point
        } else if (c == QLatin1Char(' ')) {
            if (virgolette == QLatin1Char(' ')) spazio = pos;
        } else if (quota(c)) {
            // Only the character that opened a quote closes it, so a " between two ' is plain
            // text. An apostrophe without a partner counts as an open quote, and no break is
            // inserted from there on.
            if (c == virgolette) virgolette = QLatin1Char(' ');
            else if (virgolette == QLatin1Char(' ')) virgolette = c;
        }
        ++pos;
        ++col;
        // The test runs after the step forward, so it first holds once 20 characters are read and
        // `col` is 21. Requiring `spazio` past the line start means a real blank was seen on this
        // line; without it a long word would be cut after its first letter.
        if (!quota(virgolette) && col > colonne && spazio > inizioRiga) {
            // The characters already read past the blank belong to the new line. With the blank at
            // 11 and `pos` at 21, the next character is column 10 of a line that starts at 12.
            col = pos - spazio;
            // The blank at the break stays at the end of the finished line, so callers have to
            // trim.
            risultato += riga.mid(inizioRiga - 1, spazio - inizioRiga + 1);
            if (!quota(c))
                while (pos <= n && at(pos) == QLatin1Char(' ')) ++pos;
            if (pos < n) risultato += cr;
            inizioRiga = spazio + 1;
            // Equal to the line start means that no blank has been found yet on the new line.
            spazio = inizioRiga;
        }
    }
    risultato += riga.mid(inizioRiga - 1);
    return risultato;
}

} // namespace

// The data module is kept as a bare pointer and used again for every article read, so it must not
// be null and must outlive the printing done through this object.
TStEticArtForm::TStEticArtForm(QObject* owner, TDataModuleWarf* dm) : TStampanteEtichetteArticolo(owner), dm_(dm)
{
    Inizializzazione();
}

void TStEticArtForm::Inizializzazione()
{
    TTabXForm* ctx = dm_->Contesto();
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    // An invalid date stands for no delivery date and prints as an empty tag.
    DataConsegna = QDate();
}

QString TStEticArtForm::TestoNessunaStampanteSoloTesto()
{
    return QStringLiteral("Non è stata installata nessuna stampante solo testo");
}

QString TStEticArtForm::TestoStampanteNonImpostata() { return QStringLiteral("Stampante non impostata"); }

QString TStEticArtForm::TestoSenzaEscape()
{
    return QStringLiteral("La stampante definita come Text Only non supporta i comandi Escape");
}

// Appends to the caller's list and leaves what is already in it, so calling it twice on one list
// repeats the printers.
void TStEticArtForm::RitornaStampanti(QStringList& stampanti)
{
    QStringList trovate;
    DescrittoriStampanti(trovate);
    stampanti += trovate;
}

// Splits a description over two label lines, at a blank where possible. A text of up to 20
// characters goes whole into the first part and leaves the second empty.
void TStEticArtForm::ComponiDescrizioneTrunc(const QString& descrizione, QString& parte1, QString& parte2)
{
    parte1.clear();
    parte2.clear();
    if (descrizione.isEmpty()) return;
    if (descrizione.size() <= 20) {
        parte1 = rifila(descrizione);
        return;
    }
    QString d = descrizione;
    // The pair is replaced first so that it becomes one blank and not two. After both steps no CR
    // is left from the article's text, so any CR found below was inserted by the wrap.
    d.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar c : {QChar(10), QChar(13), QChar(9)}) d.replace(c, QLatin1Char(' '));
    // "VITE TESTA CILINDRICA M8" has 24 characters and its last blank before column 21 is at 11,
    // so it becomes "VITE TESTA" and "CILINDRICA M8".
    const QString a = aCapo(d, 20);
    const qsizetype capo = a.indexOf(QChar(13));
    if (capo >= 0) {
        parte1 = a.left(capo);
        parte2 = a.mid(capo + 1, 20);
    } else {
        // No break was inserted, as with one long word, so the text is cut at fixed columns: 1 to
        // 20 and 21 to 40.
        parte1 = a.left(20);
        parte2 = a.mid(20, 20);
    }
    parte1 = rifila(parte1);
    parte2 = rifila(parte2);
}

// The price raised by 15 percent and rounded to the nearest half, or an empty text when the price
// is null or zero.
QString TStEticArtForm::PrezzoVendita115(const QVariant& prezzo)
{
    if (prezzo.isNull() || !prezzo.isValid()) return QString();
    const double p = prezzo.toDouble();
    if (p == 0) return QString();
    // The product first rounded far below a cent, so that 10 × 1.15 is
    // 11.5 and not a hair under it.
    const double v = Arrotonda(8, static_cast<long double>(p) * 1.15L);
    // Doubling, adding a half and truncating picks the nearest half, with exact quarters going up.
    // A price of 10.20 gives 11.73, then 23.96, 23 and 11.50; a price of 10.30 gives 11.845, then
    // 24.19, 24 and 12.00.
    const double r = std::trunc(2 * v + 0.5) / 2;
    return prezzoEtichetta(r);
}

// Builds the name and value pairs for one label. A tag with an empty value is still replaced in
// the template, while one left out of the list is never substituted, so the column tests below
// change the printed text and not just the work done.
TStEticArtForm::Tag TStEticArtForm::tagArticolo(Colonna colonna, const QString& id, bool stampaData,
                                                 const QString& numeroDoc, const QString& dataDoc,
                                                 const QString& codiceFornitore)
{
    // An ID that is no number, or an article that is not there, leaves
    // every article tag empty: the label is still printed.
    QString codice, codice2, codice3, est, descrizione1, descrizione2, classe[6];
    // Stays null when the article is not found or its price is NULL, which leaves both price tags
    // empty.
    QVariant prezzo;
    bool numero = false;
    const qint64 chiave = id.trimmed().toLongLong(&numero);
    if (numero) {
        dm_->Contesto()->IBTransaction1.startIfNeeded();
        // The query object is shared by all calls. If an earlier read threw, the close at the end
        // of this block was skipped, so it is closed before the new SQL is set.
        QueryAux1.close();
        QueryAux1.setSql(QStringLiteral(
            "SELECT CODICE, CODICE2, CODICE3, DESCRIZIONE1, ESTENSIONE, DESCRIZIONE2, CLASSIFICAZIONE1, CLASSIFICAZIONE2,"
            " CLASSIFICAZIONE3, CLASSIFICAZIONE4, CLASSIFICAZIONE5, CLASSIFICAZIONE6, PREZZOVENDITA FROM ANAMAG"
            " WHERE ID = :ID"));
        QueryAux1.setParam(QStringLiteral("ID"), chiave);
        QueryAux1.execQuery();
        if (!QueryAux1.eof()) {
            auto testo = [&](const char* nome) { return QueryAux1.fieldByName(QString::fromLatin1(nome)).asString(); };
            codice = testo("CODICE");
            codice2 = testo("CODICE2");
            codice3 = testo("CODICE3");
            est = testo("ESTENSIONE");
            descrizione1 = testo("DESCRIZIONE1");
            descrizione2 = testo("DESCRIZIONE2");
            for (int n = 0; n < 6; ++n)
                classe[n] = QueryAux1.fieldByName(QStringLiteral("CLASSIFICAZIONE%1").arg(n + 1)).asString();
            const plat::Value v = QueryAux1.fieldByName(QStringLiteral("PREZZOVENDITA"));
            if (!v.isNull()) prezzo = v.asFloat();
        }
        QueryAux1.close();
    }
    // A description set on the object replaces the article's own, and the 25-column and 20-column
    // splits then follow it. Column D ignores it and always prints the article's.
    const QString etichetta =
        colonna == Colonna::D || DescrizioneArticolo.isEmpty() ? descrizione1 : DescrizioneArticolo;
    const QString data = stampaData ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString consegna = DataConsegna.isValid() ? DataConsegna.toString(QStringLiteral("dd/MM/yyyy")) : QString();

    // The brackets are part of each name, so <CODICE> is not the beginning of <CODICE2>.
    Tag t = {
        {QStringLiteral("<CODICE>"), codice},
        {QStringLiteral("<CODICE2>"), codice2},
        {QStringLiteral("<CODICE3>"), codice3},
        {QStringLiteral("<EST>"), est},
        {QStringLiteral("<QFC>"), QFC},
        {QStringLiteral("<DESCRIZIONE>"), etichetta},
    };
    if (colonna != Colonna::D) {
        QString trunc1, trunc2;
        ComponiDescrizioneTrunc(etichetta, trunc1, trunc2);
        // The A and B tags cut at fixed columns without regard to words: 30 characters give 25 and
        // 5, and anything past the 50th is dropped.
        const Tag altri = {
            {QStringLiteral("<DESCRIZIONE1A>"), etichetta.left(25)},
            {QStringLiteral("<DESCRIZIONE1B>"), etichetta.size() > 25 ? etichetta.mid(25, 25) : QString()},
            {QStringLiteral("<DESCRIZIONETRUNC1>"), trunc1},
            {QStringLiteral("<DESCRIZIONETRUNC2>"), trunc2},
            {QStringLiteral("<DESCRIZIONE2>"), descrizione2},
            {QStringLiteral("<DESCRIZIONE2A>"), descrizione2.left(25)},
            {QStringLiteral("<DESCRIZIONE2B>"), descrizione2.size() > 25 ? descrizione2.mid(25, 25) : QString()},
        };
        t.insert(t.end(), altri.begin(), altri.end());
    }
    if (colonna != Colonna::S) {
        t.push_back({QStringLiteral("<NDOC>"), numeroDoc});
        t.push_back({QStringLiteral("<DATA>"), dataDoc});
        t.push_back({QStringLiteral("<CODFOR>"), codiceFornitore});
    }
    t.push_back({QStringLiteral("<DATAST>"), data});
    t.push_back({QStringLiteral("<RIF_ORD_CLI>"), RifOrdCli});
    t.push_back({QStringLiteral("<DATACONSEGNA>"), consegna});
    t.push_back({QStringLiteral("<LOTTO>"), Lotto});
    if (colonna != Colonna::D) {
        for (int n = 0; n < 6; ++n) t.push_back({QStringLiteral("<CLASSIFICAZIONE%1>").arg(n + 1), classe[n]});
        // Zero counts as no price, the same rule that PrezzoVendita115 applies.
        const bool conPrezzo = !prezzo.isNull() && prezzo.toDouble() != 0;
        t.push_back({QStringLiteral("<PREZZOVENDITA>"), conPrezzo ? prezzoEtichetta(prezzo.toDouble()) : QString()});
        t.push_back({QStringLiteral("<PREZZOVENDITA115>"), PrezzoVendita115(prezzo)});
    }
    return t;
}

// Loads the template, fills it and sends it. The template object is local, so each label starts
// from the file's own text and not from one already filled with another article's values.
bool TStEticArtForm::stampa(const QString& stampante, const QString& modello, bool perRighe, const Tag& tag)
{
    TStampaTermica t;
    t.Stampante = stampante;
    t.TestoSenzaScript = TestoSenzaEscape();
    if (!t.CaricaModello(modello, perRighe)) {
        plat::messageDlg(QStringLiteral("Impossibile aprire il modello di etichetta \"") + modello
                             + QStringLiteral("\": verificare che il file esista nella cartella Report e sia leggibile"),
                         plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    for (const auto& [nome, valore] : tag) t.Sostituisci(nome, valore);
    QString errore;
    if (t.Stampa(errore)) return true;
    // The kind of message is chosen by comparing texts. This works because the same string was
    // handed to the printer object above, so both places must keep using TestoSenzaEscape.
    plat::messageDlg(errore, errore == TestoSenzaEscape() ? plat::MsgType::Information : plat::MsgType::Warning,
                     plat::mbOK);
    return false;
}

// The common path of all print methods. It returns true only when the label was handed over
// without an error, and every false has already been explained to the user by a message.
bool TStEticArtForm::stampaArticolo(Colonna colonna, const QString& stampante, const QString& modello,
                                    const QString& id, bool stampaData, const QString& numeroDoc,
                                    const QString& dataDoc, const QString& codiceFornitore)
{
    // Checked before the article is read, so a missing printer costs no query.
    if (stampante.isEmpty()) {
        plat::messageDlg(colonna == Colonna::C ? TestoStampanteNonImpostata() : TestoNessunaStampanteSoloTesto(),
                         plat::MsgType::Information, plat::mbOK);
        return false;
    }
    Tag tag;
    // A failed read stops the label here with a message. An article that does not exist is no
    // failure: it throws nothing and prints with empty article tags.
    try {
        tag = tagArticolo(colonna, id, stampaData, numeroDoc, dataDoc, codiceFornitore);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno nella lettura dell'articolo da stampare\n\n") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // Column C is the one that loads its template with `perRighe` false.
    return stampa(stampante, modello, colonna != Colonna::C, tag);
}

// The empty document values have no effect here, since column S leaves those tags out of the list
// altogether.
bool TStEticArtForm::StampaSuTermica(const QString& stampante, const QString& modello, const QString& id,
                                     bool stampaData)
{
    return stampaArticolo(Colonna::S, stampante, modello, id, stampaData, {}, {}, {});
}

bool TStEticArtForm::StampaSuTermicaConRifDoc(const QString& stampante, const QString& modello, const QString& id,
                                              const QString& numeroDoc, const QString& dataDoc,
                                              const QString& codiceFornitore, bool stampaData)
{
    return stampaArticolo(Colonna::D, stampante, modello, id, stampaData, numeroDoc, dataDoc, codiceFornitore);
}

// `stampaData` comes before the document values here, but last in StampaSuTermicaConRifDoc.
bool TStEticArtForm::StampaEtichettaArticoloConRifDoc(const QString& stampante, const QString& modello,
                                                      const QString& id, bool stampaData, const QString& numeroDoc,
                                                      const QString& dataDoc, const QString& codiceFornitore)
{
    return stampaArticolo(Colonna::C, stampante, modello, id, stampaData, numeroDoc, dataDoc, codiceFornitore);
}

// Goes through the document variant with empty values, so <NDOC>, <DATA> and <CODFOR> are replaced
// by nothing and do not stay in the label as text.
bool TStEticArtForm::StampaEtichettaArticolo(const QString& stampante, const QString& modello, const QString& id,
                                             bool stampaData)
{
    return StampaEtichettaArticoloConRifDoc(stampante, modello, id, stampaData, {}, {}, {});
}

// Help text only, added to the lines already in the list. Nothing ties it to tagArticolo, so a tag
// added or renamed there has to be changed here by hand.
void TStEticArtForm::ElencoVariabiliEtichetta(QStringList& righe)
{
    righe << QStringLiteral("Report di appoggio per stampa etichetta singola:") << QStringLiteral("-StEticArt13.TXT")
          << QStringLiteral("-StEticArt20.TXT") << QString()
          << QStringLiteral("Report di appoggio per stampa etichetta doppia:")
          << QStringLiteral("-StEtic2Art13.TXT (StEtic2DArt13.TXT nella versione con rif. doc.)")
          << QStringLiteral("-StEtic2Art20.TXT (StEtic2DArt20.TXT nella versione con rif. doc.)") << QString()
          << QStringLiteral("Report di appoggio per stampa etichetta grande:")
          << QStringLiteral("-StEtic3Art.TXT (StEtic3DArt.TXT nella versione con rif. doc.)") << QString()
          << QStringLiteral("Report di appoggio per stampa etichetta piccola:") << QStringLiteral("-StEticArtSmall13.TXT")
          << QStringLiteral("-StEticArtSmall20.TXT") << QString()
          << QStringLiteral("Report di appoggio per stampa etichetta custom 1:")
          << QStringLiteral("- StEticArtCustom1.TXT (utilizza TUTTE le variabili elencate, indipendentemente da dove "
                            "avviene la stampa)")
          << QString() << QStringLiteral("Elenco variabili riconosciute:") << QStringLiteral("<CODICE> ANAMAG.CODICE")
          << QStringLiteral("<CODICE2> ANAMAG.CODICE2") << QStringLiteral("<CODICE3> ANAMAG.CODICE3")
          << QStringLiteral("<EST> ANAMAG.ESTENSIONE") << QStringLiteral("<DESCRIZIONE> ANAMAG.DESCRIZIONE1")
          << QStringLiteral("<DESCRIZIONE1A> ANAMAG.DESCRIZIONE1 (da 1° a 25° car.) (stampa da magazzino)")
          << QStringLiteral("<DESCRIZIONE1B> ANAMAG.DESCRIZIONE1 (da 26° a 50° car.) (stampa da magazzino)")
          << QStringLiteral("<DESCRIZIONETRUNC1> ANAMAG.DESCRIZIONE1 contiene massimo i primi 20 caratteri della "
                            "descrizione, cercando di mantenere parole intere (stampa da magazzino)")
          << QStringLiteral("<DESCRIZIONETRUNC2> ANAMAG.DESCRIZIONE2 continua con altri 20 caratteri dopo quello che è "
                            "stato messo in DESCRIZIONETRUNC1 (stampa da magazzino)")
          << QStringLiteral("<DESCRIZIONE2> ANAMAG.DESCRIZIONE2 (stampa da magazzino)")
          << QStringLiteral("<DESCRIZIONE2A> ANAMAG.DESCRIZIONE2 (da 1° a 25° car.) (stampa da magazzino)")
          << QStringLiteral("<DESCRIZIONE2B> ANAMAG.DESCRIZIONE2 (da 26° a 50° car.) (stampa da magazzino)")
          << QStringLiteral("<QFC> Da note, o manuale (stampa da magazzino); da RIGHEORDC.CODICECARTONE (stampa da doc.)")
          << QStringLiteral("<NDOC> N° documento rif. (stampa da doc.)")
          << QStringLiteral("<DATA> Data documento rif. (stampa da doc.)")
          << QStringLiteral("<CODFOR> Cod. For. rif. (stampa da doc.)")
          << QStringLiteral("<DATAST> Data odierna (se abilitata)")
          << QStringLiteral("<RIF_ORD_CLI> RIGHEORDC.UBICAZIONE (stampa da doc.)")
          << QStringLiteral("<DATACONSEGNA> ORDC.DATACONSEGNA (stampa da doc.)")
          << QStringLiteral("<LOTTO> RIGHEORDC.SERIALE (stampa da doc.)");
    // `arg` fills both places in the string with the same number, so n = 1 pairs
    // <CLASSIFICAZIONE1> with ANAMAG.CLASSIFICAZIONE1.
    for (int n = 1; n <= 6; ++n)
        righe << QStringLiteral("<CLASSIFICAZIONE%1> ANAMAG.CLASSIFICAZIONE%1 (stampa da magazzino)").arg(n);
    // Dividing by 2 and multiplying by 2.3 is the same as the factor 1.15 used in
    // PrezzoVendita115: 100 gives 115 either way.
    righe << QStringLiteral("<PREZZOVENDITA> ANAMAG.PREZZOVENDITA (stampa da magazzino)")
          << QStringLiteral("<PREZZOVENDITA115> ANAMAG.PREZZOVENDITA / 2 * 2,3 arrotondamento precisione 0,5 (stampa da "
                            "magazzino)");
}

// Hands over a function that makes the printer object, not an object. Code that asks for a label
// printer through that registration needs only the base type, and this has to run before it does.
void RegistraStampanteEtichetteArticolo()
{
    RegistraStampanteEtichette([](QObject* owner, TDataModuleWarf* dm) -> TStampanteEtichetteArticolo* {
        return new TStEticArtForm(owner, dm);
    });
}

} // namespace warf
