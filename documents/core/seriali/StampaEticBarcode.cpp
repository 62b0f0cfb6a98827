/*
 * Collects label records from the serial and article tables, then sends the whole list to the
 * report engine or to a thermal printer. Adding a label reads one row, cuts its values and appends
 * identical copies to `Etichette`. The output methods only read that list, so printing again
 * repeats the same labels until it is emptied. Settings count when they are used: NumeroCopie
 * while adding, the printer and the kind of output when a run starts. Both lookups share one
 * transaction and keep their statements between calls.
 */
#include "documents/core/seriali/StampaEticBarcode.h"

#include <QFileInfo>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/CodiceCartone.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/print/direct/StZynStampa2.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Both lookups append these columns, so each query must name ANAMAG as B.
const QString kColonneArticolo = QStringLiteral(
    "B.DESCRIZIONE1, B.CLASSIFICAZIONE1, B.CLASSIFICAZIONE2, B.CLASSIFICAZIONE3, B.CLASSIFICAZIONE4, "
    "B.CLASSIFICAZIONE5, B.CLASSIFICAZIONE6, B.CODICE2, B.CODICE3, B.NOTE");

// A column the query does not have reads as empty text. One routine can thus serve both lookups,
// but a misspelt or removed column shows up as a blank on the label, not as an error.
QString campo(plat::Statement& s, const char* nome)
{
    const int i = s.fieldIndex(QString::fromLatin1(nome));
    return i < 0 ? QString() : s.field(i).asString();
}

} // namespace

// The document module and a transaction passed in are borrowed and must outlive this object. `tr_`
// points to the transaction in use; `propria_` is set only when it was started here.
TStampaEticBarcode::TStampaEticBarcode(QObject* owner, TDataModuleLert* moduloDocumenti, plat::Transaction* transazione)
    : QObject(owner), dm_(moduloDocumenti), tr_(transazione)
{
    TTabXForm* ctx = dm_->Contesto();
    cartellaTemporanea_ = ctx->CaricaParametro(QStringLiteral("Directory tabelle temporanee"));
    percorsoImmagini_ = ctx->CaricaParametro(QStringLiteral("PercorsoImmagini"));
    if (!tr_) {
        propria_ = AvviaTransazione(ctx->IBDatabase1, {});
        tr_ = propria_.get();
    }
}

TStampaEticBarcode::~TStampaEticBarcode()
{
    // The statements point to the transaction, so they go before it is ended. A borrowed
    // transaction is left as it is.
    seriale_.reset();
    articolo_.reset();
    if (propria_) propria_->forceEnd();
}

// Creates the statement on first use and returns the same one afterwards, closed and ready for new
// parameters. `sql` is ignored once the statement exists, so each slot must always be given the
// same text. The transaction is started again if it was ended between two calls.
plat::Statement& TStampaEticBarcode::istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql)
{
    if (!s) {
        s = std::make_unique<plat::Statement>(&dm_->Contesto()->IBDatabase1, tr_);
        s->setSql(sql);
    }
    s->close();
    tr_->startIfNeeded();
    return *s;
}

// The mode chooses which column names the picture; modes 3 to 8 map to CLASSIFICAZIONE1 to 6, so 5
// reads CLASSIFICAZIONE3. Without an image folder, or with an unknown mode, the path is empty. The
// file is not checked for existence.
QString TStampaEticBarcode::immagine(plat::Statement& s)
{
    if (percorsoImmagini_.isEmpty()) return QString();
    const int modo = dm_->ModuloMagazzino->ImmaginiCollegateA;
    QString nome;
    if (modo == 0) nome = campo(s, "CODICEARTICOLO");
    else if (modo == 1) nome = campo(s, "CODICE2");
    else if (modo == 2) nome = campo(s, "CODICE3");
    else if (modo >= 3 && modo <= 8) nome = campo(s, QStringLiteral("CLASSIFICAZIONE%1").arg(modo - 2).toLatin1().constData());
    else if (modo == 9) {
        const QString note = campo(s, "NOTE");
        const QString tag = QStringLiteral("<Immagine=");
        const int i = note.indexOf(tag);
        // A note "blue <Immagine=a1.png> new" gives "a1.png"; if the closing bracket is missing,
        // the rest of the note is taken. The name carries its own extension, so this mode does not
        // append ".JPG".
        if (i >= 0) {
            const int fine = note.indexOf(QLatin1Char('>'), i + tag.size());
            nome = note.mid(i + tag.size(), fine < 0 ? -1 : fine - i - int(tag.size()));
        }
        QString p = percorsoImmagini_ + TDataModuleWarf::EscapeNomeFile(nome);
        return p.replace(QChar(0x00B4), QLatin1Char('\''));
    } else
        return QString();
    return percorsoImmagini_ + TDataModuleWarf::EscapeNomeFile(nome) + QStringLiteral(".JPG");
}

// Expects `s` to stand on a row. Values are cut here once for both kinds of output. A carton takes
// its operative size from the caller and leaves extension, second code and the other two sizes
// empty.
void TStampaEticBarcode::aggiungi(plat::Statement& s, bool box, const QString& barcode, const QString& tagliaOperativa)
{
    EtichettaBarcode e;
    e.Box = box;
    e.Barcode = barcode.left(40);
    e.Modello = campo(s, "CLASSIFICAZIONE3").left(10);
    e.Variante = campo(s, "CLASSIFICAZIONE4").left(10);
    e.Descrizione = campo(s, "DESCRIZIONE1").left(50);
    e.Codice = campo(s, "CODICEARTICOLO").left(30);
    for (int i = 0; i < 6; ++i)
        e.Classificazione[i] = campo(s, QStringLiteral("CLASSIFICAZIONE%1").arg(i + 1).toLatin1().constData()).left(10);
    e.Immagine = immagine(s).left(128);
    e.Codice3 = campo(s, "CODICE3").left(30);
    if (box) {
        e.TagliaOperativa = tagliaOperativa.left(10);
    } else {
        e.Estensione = campo(s, "ESTENSIONECODICE").left(3);
        e.Codice2 = campo(s, "CODICE2").left(30);
        e.TagliaOperativa = campo(s, "TAGLIAOPERATIVA").left(10);
        e.TagliaOperativa3 = campo(s, "TAGLIAOPERATIVA3").left(5);
        e.TagliaOperativa4 = campo(s, "TAGLIAOPERATIVA4").left(5);
    }
    // NumeroCopie of zero or less adds nothing.
    for (int i = 0; i < NumeroCopie; ++i) Etichette.push_back(e);
}

void TStampaEticBarcode::AggiungiEtichettaSeriale(const QString& barcode)
{
    if (barcode.isEmpty()) return;
    // The outer joins keep a registered unit printable when its article or size is missing: it
    // still gets its code, with blank descriptions. IS NOT DISTINCT FROM lets a NULL extension
    // match a NULL one, though not an empty string.
    plat::Statement& s = istruzione(
        seriale_, QStringLiteral("SELECT FIRST 1 A.CODICEARTICOLO, A.ESTENSIONECODICE, ") + kColonneArticolo
                      + QStringLiteral(", C.DESCRIZIONE1 AS TAGLIAOPERATIVA, C.DESCRIZIONE3 AS TAGLIAOPERATIVA3, "
                                       "C.DESCRIZIONE4 AS TAGLIAOPERATIVA4 FROM ANASERMAG A "
                                       "LEFT JOIN ANAMAG B ON B.CODICE = A.CODICEARTICOLO "
                                       "AND A.ESTENSIONECODICE IS NOT DISTINCT FROM B.ESTENSIONE "
                                       "LEFT JOIN TAGLIEOPERATIVE C ON C.CODICE = B.CLASSIFICAZIONE5 "
                                       "AND C.DESCRIZIONE2 = B.ESTENSIONE WHERE A.CODICEBARCODE = :BARCODE"));
    s.setParam(QStringLiteral("BARCODE"), barcode);
    s.execQuery();
    if (!s.eof()) aggiungi(s, false, barcode, QString());
    s.close();
}

void TStampaEticBarcode::AggiungiEtichettaBarcode(const QString& barcode, const QString& codiceCartone)
{
    if (barcode.isEmpty() || codiceCartone.isEmpty()) return;
    QString articolo, resto;
    DividiCodiceCartone(dm_->ModuloMagazzino->ValoreStdCompSeriali(), codiceCartone, articolo, resto);
    // The carton code names no extension to search by, so an article with several ANAMAG rows is
    // described by the one with the lowest ID. CODICE is renamed so that the shared code finds it
    // under the same name as in the serial query.
    plat::Statement& s = istruzione(
        articolo_, QStringLiteral("SELECT FIRST 1 B.CODICE AS CODICEARTICOLO, ") + kColonneArticolo
                       + QStringLiteral(" FROM ANAMAG B WHERE B.CODICE = :CODICE ORDER BY B.ID"));
    s.setParam(QStringLiteral("CODICE"), articolo);
    s.execQuery();
    if (!s.eof()) aggiungi(s, true, barcode, resto);
    s.close();
}

// Fills `r` without running it. The fields are declared before CreaDataSet and the records are
// appended after it; this order must be kept.
void TStampaEticBarcode::PreparaRichiesta(TStZynStampa2& r, const QString& titolo)
{
    QString cartella = dm_->Contesto()->GetV(QStringLiteral("BinDir"));
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    QString layout;
    if (TipoReport == 0) layout = QStringLiteral("ETICHETTA.LBL");
    else if (TipoReport == 1) layout = QStringLiteral("ETICHETTA1.LBL");
    else if (TipoReport == 2) layout = QFileInfo(ReportPersonalizzato).completeBaseName() + QStringLiteral(".LBL");
    r.Report = layout.isEmpty() ? cartella : PercorsoModelloEtichettaIn(cartella, layout);
    r.Modalita = 2;
    r.DirectoryAnteprima = cartellaTemporanea_;
    r.MostraOpzioniStampa = false;
    r.MostraAvanzamento = true;
    r.Titolo = titolo;
    r.Stampante = stampante_;
    r.DefinisciIDTestata();
    const int modo = dm_->ModuloMagazzino->ValoreStdCompSeriali();
    // Model and variant widths follow the serial composition mode. In mode 3 a model "ABCDE" is
    // cut to "ABC", while the field Classificazione3 keeps the same value up to 10 characters.
    const int lModello = modo == 3 ? 3 : modo == 4 ? 5 : 4;
    const int lVariante = modo == 3 ? 5 : modo == 4 ? 7 : 4;
    struct Campo {
        const char* nome;
        int larghezza;
    };
    std::vector<Campo> campi = {{"Barcode", 40}, {"Modello", lModello}, {"Variante", lVariante}, {"Estensione", 3},
                                {"Descrizione", 50}, {"Codice2", 30}, {"Codice", 30}};
    static const char* const classi[] = {"Classificazione1", "Classificazione2", "Classificazione3",
                                         "Classificazione4", "Classificazione5", "Classificazione6"};
    for (const char* c : classi) campi.push_back({c, 10});
    for (const Campo& c : std::vector<Campo>{{"Immagine", 128}, {"TagliaOperativa", 10}, {"TagliaOperativa3", 5},
                                             {"TagliaOperativa4", 5}})
        campi.push_back(c);
    for (const Campo& c : campi) r.Testate.addField(QString::fromLatin1(c.nome), plat::FieldType::Text, c.larghezza);
    r.CreaDataSet();
    for (const EtichettaBarcode& e : Etichette) {
        // Values and fields are paired by position, 17 of each (7 + 6 + 4). A field added, removed
        // or moved above needs the same change here, or values land in the wrong fields or the
        // loop reads past the array.
        const QString valori[] = {e.Barcode, e.Modello, e.Variante, e.Estensione, e.Descrizione, e.Codice2, e.Codice,
                                  e.Classificazione[0], e.Classificazione[1], e.Classificazione[2],
                                  e.Classificazione[3], e.Classificazione[4], e.Classificazione[5], e.Immagine,
                                  e.TagliaOperativa, e.TagliaOperativa3, e.TagliaOperativa4};
        r.Testate.append();
        for (size_t i = 0; i < campi.size(); ++i)
            r.Testate.fieldByName(QString::fromLatin1(campi[i].nome)).setValue(valori[i].left(campi[i].larghezza));
        r.Testate.post();
    }
    r.Testate.first();
}

// `azione` is 0 for print, 1 for preview and 2 for layout editing; it also indexes the titles, so
// no other value may be passed.
bool TStampaEticBarcode::eseguiReport(int azione, QString& errore)
{
    static const char* const titoli[] = {"Stampa", "Anteprima", "Edita report"};
    std::unique_ptr<TInfoElabForm> avanzamento;
    if (MostraAvanzamento) {
        avanzamento = std::make_unique<TInfoElabForm>();
        avanzamento->ButtonAnnulla->hide();
        avanzamento->Label2->setText(TestoAvanzamento.isEmpty() ? QStringLiteral("Composizione stampa in corso")
                                                                : TestoAvanzamento);
        avanzamento->show();
    }
    TStZynStampa2 r;
    PreparaRichiesta(r, QString::fromLatin1(titoli[azione]));
    if (avanzamento) avanzamento->Avanza(100);
    // The progress window is closed before the engine starts, since the request asks the engine to
    // show its own.
    avanzamento.reset();
    bool ok = false;
    try {
        ok = azione == 0 ? r.Stampa() : azione == 1 ? r.Anteprima() : r.EditaReport();
    } catch (const ErroreStampaDiretta& e) {
        errore = e.testo();
        return false;
    }
    // A plain false from the engine brings no text, so the caller gets a general one.
    if (!ok) errore = QStringLiteral("Operazione non riuscita");
    return ok;
}

// Sends one job per label and stops at the first failure; labels already sent stay printed, so a
// repeated run prints them again. An empty list succeeds without sending anything.
bool TStampaEticBarcode::stampaTermica(QString& errore)
{
    std::unique_ptr<TInfoElabForm> avanzamento;
    if (MostraAvanzamento) {
        avanzamento = std::make_unique<TInfoElabForm>();
        avanzamento->ButtonAnnulla->hide();
        avanzamento->Label2->setText(TestoAvanzamento.isEmpty() ? QStringLiteral("Stampa in corso") : TestoAvanzamento);
        avanzamento->show();
    }
    TStampaTermica t;
    t.CopiaSuClipboard = CopiaSuClipboard;
    t.Stampante = stampante_;
    const QString cartella = dm_->Contesto()->GetV(QStringLiteral("BinDir"));
    int fatte = 0;
    for (const EtichettaBarcode& e : Etichette) {
        // The template is chosen label by label, so serials and cartons can be mixed in one run.
        const QString modello = PercorsoModelloEtichettaIn(
            cartella, e.Box ? QStringLiteral("StampaBarcode23Box.txt") : QStringLiteral("StampaBarcode23.txt"));
        if (!QFileInfo(modello).isFile()) {
            errore = QStringLiteral("File report \"") + modello + QStringLiteral("\" non trovato");
            return false;
        }
        // Loaded afresh for each label, because the substitutions below use up the tags.
        t.CaricaModello(modello);
        // For a carton the Codice3 tags are filled with empty text, even though its record holds
        // the value.
        const std::pair<const char*, QString> tag[] = {
            {"<Barcode>", e.Barcode}, {"<Modello>", e.Modello}, {"<Variante>", e.Variante},
            {"<Descrizione>", e.Descrizione}, {"<Estensione>", e.Estensione}, {"<Codice>", e.Codice},
            {"<Codice2>", e.Codice2}, {"<Classificazione1>", e.Classificazione[0]},
            {"<Classificazione2>", e.Classificazione[1]}, {"<Classificazione3>", e.Classificazione[2]},
            {"<Classificazione4>", e.Classificazione[3]}, {"<Classificazione5>", e.Classificazione[4]},
            {"<Classificazione6>", e.Classificazione[5]}, {"<Immagine>", e.Immagine},
            {"<TagliaOperativa>", e.TagliaOperativa},
            {"<Codice2Lim12>", e.Box ? QString() : e.Codice2.left(12)},
            {"<Codice3>", e.Box ? QString() : e.Codice3},
            {"<Codice3Lim12>", e.Box ? QString() : e.Codice3.left(12)},
            {"<TagliaOperativa3>", e.TagliaOperativa3}, {"<TagliaOperativa4>", e.TagliaOperativa4},
        };
        for (const auto& [nome, valore] : tag) t.Sostituisci(QString::fromLatin1(nome), valore);
        if (!t.Stampa(errore)) return false;
        // With 3 labels the bar shows 33, 67 and 100; the factor 100.0 avoids an integer division.
        if (avanzamento) avanzamento->Avanza(int(std::lround(++fatte * 100.0 / Etichette.size())));
    }
    return true;
}

bool TStampaEticBarcode::Stampa(QString& errore)
{
    errore.clear();
    // Standard exceptions from either path become the error text, so the caller has only the
    // result to test.
    try {
        return SuTermica ? stampaTermica(errore) : eseguiReport(0, errore);
    } catch (const std::exception& e) {
        errore = QString::fromUtf8(e.what());
        return false;
    }
}

bool TStampaEticBarcode::Anteprima(QString& errore)
{
    errore.clear();
    // Refused before any request is built: preview goes through the report engine alone.
    if (SuTermica) {
        errore = QStringLiteral("Operazione non disponibile per la stampa termica");
        return false;
    }
    return eseguiReport(1, errore);
}

bool TStampaEticBarcode::EditaReport(QString& errore)
{
    errore.clear();
    // Layout editing too belongs to the report engine; the thermal templates are plain text files.
    if (SuTermica) {
        errore = QStringLiteral("Operazione non disponibile per la stampa termica");
        return false;
    }
    return eseguiReport(2, errore);
}

} // namespace warf
