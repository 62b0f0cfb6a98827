// The report library's exported functions. Each does the work asked and
// returns when it is done; no exception leaves them: a failure is shown as a
// message and the call returns.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdint>
#include <memory>

#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "siblings/kwel/RichiestaKwel.h"
#include "siblings/kwel/StampaKwel.h"

// C linkage keeps the function names unmangled, so they can be looked up by their plain name;
// default visibility keeps them exported even when the rest of the library is built with hidden
// symbols.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

using namespace kwel;

void errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

// A table name cannot be bound as a query parameter, so caricaSessione puts it into the SQL text
// and accepts only what matches here: an ASCII letter, then up to 62 letters, digits, "_" or "$".
// "RIGHE_1" passes; "1RIGHE", "A.B" and the empty string do not.
bool identificatore(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(s).hasMatch();
}

// The order of the tests is the priority when a request sets several flags: AnteprimaDiretta
// together with GeneraSoloPDF gives the preview. With no flag set the user chooses in the window.
AzioneKwel azioneDi(const RichiestaKwel& r)
{
    if (r.uno(QStringLiteral("AnteprimaDiretta"))) return AzioneKwel::Anteprima;
    if (r.uno(QStringLiteral("StampaDiretta"))) return AzioneKwel::Stampa;
    if (r.uno(QStringLiteral("StampaMultiOpzDiretta"))) return AzioneKwel::StampaMultiOpz;
    if (r.uno(QStringLiteral("EditaReportDiretto"))) return AzioneKwel::EditaReport;
    if (r.uno(QStringLiteral("MailConPDFDiretta"))) return AzioneKwel::MailPDF;
    if (r.uno(QStringLiteral("MailConXLSDiretta"))) return AzioneKwel::MailXLS;
    if (r.uno(QStringLiteral("GeneraSoloPDF"))) return AzioneKwel::SoloPDF;
    return AzioneKwel::Finestra;
}

// Sorts rows by the given columns (those that exist), as numbers when both
// values are numbers.
void ordina(std::vector<std::vector<QVariant>>& righe, const std::vector<int>& colonne)
{
    // The sort is stable, so rows equal on all the columns keep the order in which the query
    // returned them.
    std::stable_sort(righe.begin(), righe.end(), [&](const auto& a, const auto& b) {
        for (int c : colonne) {
            // A negative index stands for a column the table lacks. It is passed over, so rows
            // without NPAGINA are still ordered by NRIGA.
            if (c < 0) continue;
            // Values are compared as whole numbers, so a text "10" comes after "9".
            const qlonglong x = a[size_t(c)].toLongLong(), y = b[size_t(c)].toLongLong();
            if (x != y) return x < y;
        }
        return false;
    });
}

// The rows of a print session: headers of TabellaTestate, rows of
// TabellaRighe, both for CODICESESSIONE, headers by NPAGINA, rows by NPAGINA
// and NRIGA under the header of their page. A request without a session
// code names tables made for it alone: every row of them is read.
bool caricaSessione(plat::Database& db, const QString& testate, const QString& righe, const QString& codice, DatiKwel& dati)
{
    bool ok = false;
    // A blank code selects all rows. Otherwise the trimmed code must be a whole number: " 42 "
    // reads session 42, "abc" is refused. `ok` stays false in the blank case because no conversion
    // runs, hence the double test below.
    const bool tutte = codice.trimmed().isEmpty();
    const qlonglong sessione = tutte ? 0 : codice.trimmed().toLongLong(&ok);
    if (!ok && !tutte) {
        errore(QStringLiteral("Codice sessione di stampa non valido: \"%1\"").arg(codice));
        return false;
    }
    // Both names are checked before the transaction starts and before either reaches the SQL text.
    // An empty name is accepted here and its table is simply not read.
    for (const QString& t : {testate, righe})
        if (!t.isEmpty() && !identificatore(t)) {
            errore(QStringLiteral("Nome tabella di stampa non valido: \"%1\"").arg(t));
            return false;
        }
    plat::Transaction tr(&db);
    tr.start();
    // Reads one table into its field list and its rows. The session code is a bound parameter,
    // while the table name has to be part of the text. Fields and rows are taken while the query
    // is still open.
    auto leggi = [&](const QString& tabella, std::vector<CampoKwel>& campi, std::vector<std::vector<QVariant>>& out) {
        plat::Query q(&db, &tr);
        if (tutte) {
            q.setSql(QStringLiteral("SELECT * FROM %1").arg(tabella));
        } else {
            q.setSql(QStringLiteral("SELECT * FROM %1 WHERE CODICESESSIONE = :CODICESESSIONE").arg(tabella));
            q.setParam(QStringLiteral("CODICESESSIONE"), sessione);
        }
        q.open();
        campi = CampiDi(q);
        out = RigheDi(q);
        q.close();
    };
    std::vector<std::vector<QVariant>> teste, corpo;
    if (!testate.isEmpty()) leggi(testate, dati.campiTestata, teste);
    if (!righe.isEmpty()) leggi(righe, dati.campiRighe, corpo);
    tr.commit();
    // The column positions can be looked up only now, because the reads above fill the field
    // lists.
    const int pagT = dati.indiceTestata(QStringLiteral("NPAGINA"));
    const int pagR = dati.indiceRiga(QStringLiteral("NPAGINA"));
    ordina(teste, {pagT});
    ordina(corpo, {pagR, dati.indiceRiga(QStringLiteral("NRIGA"))});
    // With no header row, one header of null values is made, one value per header column. The
    // grouping below depends on it: front() needs an element, and valori[pagT] must be in range.
    if (teste.empty()) teste.emplace_back(dati.campiTestata.size());
    for (auto& t : teste) dati.testate.push_back(TestataKwel{t, {}});
    for (auto& r : corpo) {
        // The first header is the fallback for a row whose page matches no header, or when either
        // table lacks NPAGINA. With headers 1 and 2, a row of page 2 goes under the second and a
        // row of page 7 under the first. If two headers share a number, the earlier one gets the
        // rows.
        TestataKwel* dove = &dati.testate.front();
        if (pagT >= 0 && pagR >= 0)
            for (auto& t : dati.testate)
                if (t.valori[size_t(pagT)].toLongLong() == r[size_t(pagR)].toLongLong()) { dove = &t; break; }
        // Rows arrive already sorted, so appending keeps the NRIGA order within each page.
        dove->righe.push_back(std::move(r));
    }
    return true;
}

// Puts all the rows of a dataset under a single header that has no values. The dataset may belong
// to the caller, so its current position is noted first and put back afterwards.
void daDataset(plat::Dataset& ds, DatiKwel& dati)
{
    const int riga = ds.recNo();
    dati.campiRighe = CampiDi(ds);
    dati.testate.push_back(TestataKwel{{}, RigheDi(ds)});
    // A position outside the rows, as with an empty dataset, is not restored.
    if (riga >= 0 && riga < ds.recordCount()) ds.moveTo(riga);
}

// Runs a textual request: its values fill a StampaKwel, the data comes from a query, from the
// session tables or from the request's variables alone, and Esegui does the chosen action. An
// early return means nothing is printed.
void eseguiRichiesta(int utente, const QString& testo)
{
    const RichiestaKwel r = RichiestaKwel::Leggi(testo);
    StampaKwel s;
    s.report = r.valore(QStringLiteral("NomeReport"));
    s.titolo = r.valore(QStringLiteral("TitoloStampa"));
    s.campoSaltoPagina = r.valore(QStringLiteral("CampoVariazioniSaltoPagina")).trimmed();
    // Any other value, a blank one included, leaves the print not horizontal; case does not
    // matter.
    s.orizzontale = r.valore(QStringLiteral("OrientamentoStampa")).trimmed().compare(QLatin1String("ORIZZONTALE"), Qt::CaseInsensitive) == 0;
    s.cartellaTemp = r.valore(QStringLiteral("PercorsoTemporaneo"));
    s.nascondiOpzioni = r.uno(QStringLiteral("NascondiOpzioniPrint"));
    s.nascondiFinestra = r.uno(QStringLiteral("NascondiForm"));
    s.fileExport = r.valore(QStringLiteral("FileExport"));
    s.stampante = r.valore(QStringLiteral("Stampante")).trimmed();
    if (r.uno(QStringLiteral("GeneraPDFStorico"))) s.filePDFStorico = r.valore(QStringLiteral("FilePDFStorico"));
    s.mail.indirizzi = r.valore(QStringLiteral("IndirizzoMail")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    s.mail.oggetto = r.valore(QStringLiteral("OggettoMail"));
    s.mail.corpo = r.valore(QStringLiteral("CorpoMail"));
    s.mail.programma = r.valore(QStringLiteral("ProgrammaMail"));
    // Only an explicit "0" turns the mail program off; a blank value keeps it on.
    s.mail.usaProgramma = r.valore(QStringLiteral("UsaApplicativoMailDiDefault")).trimmed() != QLatin1String("0");
    s.mail.mittenteNome = r.valore(QStringLiteral("Mail_MittenteNome"));
    s.mail.mittenteIndirizzo = r.valore(QStringLiteral("Mail_MittenteIndirizzo"));
    s.mail.utente = r.valore(QStringLiteral("Mail_UserName"));
    s.mail.password = r.valore(QStringLiteral("Mail_Password"));
    s.mail.smtp = r.valore(QStringLiteral("Mail_Smtp"));
    // A blank or non-numeric port becomes 0, which InviaSmtp replaces with 25.
    s.mail.porta = r.valore(QStringLiteral("Mail_SmtpPorta")).trimmed().toInt();
    s.mail.allegatiExtra = r.valore(QStringLiteral("FileExportArray")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const auto& v : r.variabili) s.dati.variabili.emplace_back(v.first, v.second);

    const QString sql = r.valore(QStringLiteral("SQLStampa")).trimmed();
    const QString testate = r.valore(QStringLiteral("TabellaTestate")).trimmed();
    const QString righe = r.valore(QStringLiteral("TabellaRighe")).trimmed();
    std::unique_ptr<warf::TTabXForm> ctx;
    // The database context is created only when the request names a data source; a request made of
    // variables alone needs no connection. ctx is declared outside the block so that it lives
    // until Esegui has returned.
    if (!sql.isEmpty() || !testate.isEmpty() || !righe.isEmpty()) {
        ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
        ctx->SetUserPerNum(utente);
        ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(), ctx->CaricaParametro(QStringLiteral("Archivio")),
                       QString(), QString(), QString(), QString(), QString::number(utente));
        // Connects only if the context is not connected already; a failed connection ends the
        // request here.
        if (!ctx->IBDatabase1.connected() && !ctx->ConnettiDatabase1(QStringLiteral("Archivio"))) return;
        // SQLStampa takes precedence: when it is given, TabellaTestate and TabellaRighe are
        // ignored.
        if (!sql.isEmpty()) {
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.start();
            plat::Query q(&ctx->IBDatabase1, &tr);
            q.setSql(sql);
            q.open();
            daDataset(q, s.dati);
            q.close();
            tr.commit();
        } else if (!caricaSessione(ctx->IBDatabase1, testate, righe, r.valore(QStringLiteral("CodiceSessione")), s.dati)) {
            return;
        } else {
            // Set for session tables only; a request with its own SQL leaves the default.
            s.modelloObbligatorio = true;
        }
    }
    // Without a data source there is no header yet. One empty header is added, so Esegui always
    // receives at least one.
    if (s.dati.testate.empty()) s.dati.testate.emplace_back();
    s.Esegui(azioneDi(r));
}

// Runs a request stored in a file. It follows the same path as eseguiRichiesta, but data and
// parameters both come from the file's node tree, so no database is opened.
void eseguiFile(const QString& percorso)
{
    QString err;
    const auto radice = LeggiFileRichiesta(percorso, &err);
    if (!radice) {
        errore(err);
        return;
    }
    StampaKwel s;
    const NodoKwel* p = radice->figlio(QStringLiteral("Parametri"));
    // An empty node stands in for a missing Parametri, so the lookups below need no null test. It
    // is declared at function level because p may point to it until the end.
    NodoKwel vuoto;
    if (!p) p = &vuoto;
    s.report = p->testo(QStringLiteral("Report"));
    s.etichette = p->testo(QStringLiteral("Modalita")) == QLatin1String("Etichetta");
    s.cartellaTemp = p->testo(QStringLiteral("DirectoryTemp"));
    // The meaning is inverted: the file says whether to show the print dialog, the field whether
    // to hide it. Anything but "1" hides it.
    s.nascondiOpzioni = p->testo(QStringLiteral("MostraPrintDialog")) != QLatin1String("1");
    s.titolo = p->testo(QStringLiteral("TitoloStampa"));
    // File type used below to pick the action: 1 PDF, 2 XLS, 3 CSV, 4 RTF. A missing File node or
    // an unknown type counts as PDF.
    int tipoFile = 1;
    if (const NodoKwel* f = p->figlio(QStringLiteral("File"))) {
        s.fileExport = f->testo(QStringLiteral("Nome"));
        s.mostraSubito = f->testo(QStringLiteral("MostraSubito")) == QLatin1String("1");
        const QString t = f->testo(QStringLiteral("Tipo"));
        tipoFile = t == QLatin1String("XLS") ? 2 : t == QLatin1String("CSV") ? 3 : t == QLatin1String("RTF") ? 4 : 1;
    }
    if (const NodoKwel* m = p->figlio(QStringLiteral("Mail"))) {
        s.mail.indirizzi = m->testo(QStringLiteral("Indirizzo")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        s.mail.oggetto = m->testo(QStringLiteral("Oggetto"));
        s.mail.corpo = m->testo(QStringLiteral("Corpo"));
        // The file carries no mail account: the mail program composes it.
        s.mail.usaProgramma = true;
        if (const NodoKwel* a = m->figlio(QStringLiteral("Allegati")))
            for (const auto& f : a->figli) s.mail.allegatiExtra << f->valore;
    }
    s.dati = DatiDaFileRichiesta(*radice);
    // With no header in the file, one is made with a null for each header field, so that its
    // values stay in step with campiTestata.
    if (s.dati.testate.empty()) s.dati.testate.push_back(TestataKwel{std::vector<QVariant>(s.dati.campiTestata.size()), {}});
    const QString azione = radice->testo(QStringLiteral("Azione"));
    // An action not recognised below leaves the choice to the user in the window. For InvioMail
    // only XLS makes a difference: the other types are mailed as PDF.
    AzioneKwel a = AzioneKwel::Finestra;
    if (azione == QLatin1String("Stampa")) a = AzioneKwel::Stampa;
    else if (azione == QLatin1String("Anteprima")) a = AzioneKwel::Anteprima;
    else if (azione == QLatin1String("EditaReport")) a = AzioneKwel::EditaReport;
    else if (azione == QLatin1String("StampaMultiOpz")) a = AzioneKwel::StampaMultiOpz;
    else if (azione == QLatin1String("InvioMail")) a = tipoFile == 2 ? AzioneKwel::MailXLS : AzioneKwel::MailPDF;
    else if (azione == QLatin1String("Export")) {
        // RTF is refused for Export alone, before anything is run.
        if (tipoFile == 4) {
            errore(QStringLiteral("Formato di esportazione RTF non disponibile"));
            return;
        }
        a = tipoFile == 2 ? AzioneKwel::SoloXLS : tipoFile == 3 ? AzioneKwel::SoloCSV : AzioneKwel::SoloPDF;
    }
    s.Esegui(a);
}

// Prints a dataset the caller already has open. The context comes through a pointer to a pointer:
// if either level is null, the print runs with default settings. A null dataset does nothing.
// parametriEstesi also reads the page-break field, the temporary folder and the two hiding flags.
void eseguiDataset(plat::Dataset* ds, warf::TTabXForm** slot, bool parametriEstesi)
{
    if (!ds) return;
    warf::TTabXForm* ctx = slot ? *slot : nullptr;
    StampaKwel s;
    if (ctx) {
        s.titolo = ctx->GetV(QStringLiteral("TitoloStampa"));
        s.report = ctx->GetV(QStringLiteral("NomeReport"));
        if (parametriEstesi) {
            s.campoSaltoPagina = ctx->GetV(QStringLiteral("CampoVariazioniSaltoPagina")).trimmed();
            s.cartellaTemp = ctx->GetV(QStringLiteral("PercorsoTemporaneo"));
            s.nascondiOpzioni = ctx->GetV(QStringLiteral("NascondiOpzioniPrint")).trimmed() == QLatin1String("1");
            s.nascondiFinestra = ctx->GetV(QStringLiteral("NascondiForm")).trimmed() == QLatin1String("1");
        }
    }
    daDataset(*ds, s.dati);
    s.Esegui(AzioneKwel::Finestra);
}

// Wraps the body of each exported function, since callers reached through C linkage cannot be
// expected to handle C++ exceptions. Handlers are tried from top to bottom, so the two data errors
// must stay ahead of std::exception to keep their own text; the last one catches whatever is not a
// std::exception.
template <typename F>
void protetto(F f)
{
    try {
        f();
    } catch (const plat::DbError& e) {
        errore(QStringLiteral("Errore durante la lettura dei dati di stampa:\n\n") + e.text());
    } catch (const plat::DatasetError& e) {
        errore(QStringLiteral("Errore durante la lettura dei dati di stampa:\n\n") + e.text());
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore durante la stampa:\n\n") + QString::fromUtf8(e.what()));
    } catch (...) {
        errore(QStringLiteral("Errore durante la stampa"));
    }
}

} // namespace

// The second number is accepted but not read. A null request is handled as empty text, and the
// library formats are set before any value is parsed.
ESPORTA void ShowKwel11UniFormD(std::int32_t numeroUtente, std::int32_t, const char* richiesta)
{
    protetto([&] {
        plat::setLibraryFormats();
        eseguiRichiesta(numeroUtente, richiesta ? QString::fromUtf8(richiesta) : QString());
    });
}

ESPORTA void ShowKwel11XMLFormD(const char* percorsoFile)
{
    protetto([&] {
        plat::setLibraryFormats();
        eseguiFile(percorsoFile ? QString::fromUtf8(percorsoFile) : QString());
    });
}

// The query is used as a plain dataset: its current rows are printed and its SQL is not looked at.
ESPORTA void ShowKwel11FormD(plat::Query* query, warf::TTabXForm** slotContesto)
{
    protetto([&] { eseguiDataset(query, slotContesto, false); });
}

ESPORTA void ShowKwel11MemFormD(plat::Dataset* tabella, warf::TTabXForm** slotContesto)
{
    protetto([&] { eseguiDataset(tabella, slotContesto, false); });
}

// The rows table, the table of page numbers (the rows' page field names the
// page, CampoVariazioniSaltoPagina) and the context.
ESPORTA void ShowKwel11VTMemFormD(plat::Dataset* righe, plat::MemTable** pagine, warf::TTabXForm** slotContesto)
{
    Q_UNUSED(pagine);
    // The only entry that asks for the extended parameters, because here the page breaks depend on
    // CampoVariazioniSaltoPagina from the context.
    protetto([&] { eseguiDataset(righe, slotContesto, true); });
}
