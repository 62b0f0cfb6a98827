/*
 * Writes the lines of a supplier's file into the stored rows of an order and brings the order's
 * total in line with them. The entry function gets the path, looks at the layout and hands the
 * work to the brand route or the preview route. Both routes resolve a line through the same
 * look-up object and store it through the same inserter, so row numbers run on from one line to
 * the next. A route answers false to leave the write scope unconfirmed, which undoes the rows
 * already written. The order's lock is taken again only after that scope has ended, and the page
 * is reloaded last.
 */
#include "documents/supplier_orders/fileio/ImportRapidoOrdF.h"

#include <QDir>

#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "documents/supplier_orders/rapido/RigheOrdFRapido.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/ErroreIO.h"

namespace warf {

namespace {

// The casts work on pointers, so a type that does not match gives null and the next one is tried;
// any other exception falls back to what(), read as UTF-8.
QString testoDi(const std::exception& e)
{
    if (auto* d = dynamic_cast<const ErroreDocumento*>(&e)) return d->text();
    if (auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (auto* b = dynamic_cast<const plat::DbError*>(&e)) return b->text();
    return QString::fromUtf8(e.what());
}

// The progress window of the import: "Import in corso" centred, no bar,
// no cancel.
std::unique_ptr<TInfoElabForm> inCorso(QWidget* owner)
{
    auto w = std::make_unique<TInfoElabForm>(owner);
    w->Label2->setText(QStringLiteral("Import in corso"));
    w->Label2->setAlignment(Qt::AlignCenter);
    w->BarraProgresso->hide();
    w->ButtonAnnulla->hide();
    w->show();
    // The import loops process no events themselves, so the window gets its turn to be drawn here.
    // It closes when the caller's pointer is reset or goes out of scope.
    TInfoElabForm::ElaboraEventi();
    return w;
}

// A lookup that failed is told (when it says why) and its line skipped.
void avvisaAggancio(const TOrdF_AgganciaArticolo& a)
{
    if (!a.Messaggio.isEmpty()) Avviso(a.Messaggio);
}

// The brand route: false when cancelled or stopped by an insert.
bool importaMarchio(TOrdFForm& e, const QString& percorso, TOrdF_AgganciaArticolo& aggancio,
                    TOrdF_InserisciRighe& inserisci)
{
    QString marchio;
    {
        // The dialog lives in this block only: the brand is copied out and the dialog is gone
        // before the file is read and the progress window opens.
        TImportOrdFMarchioForm d(&e, e.ModuloDocumenti());
        if (d.showModal() != plat::mrOk) return false;
        marchio = d.Marchio();
    }
    const std::vector<TRigaMarchioOrdF> righe = LeggiFileMarchioOrdF(percorso, marchio);
    auto finestra = inCorso(&e);
    TRigaOrdFRapido riga;
    InizializzaRigaOrdFRapido(riga);
    for (const TRigaMarchioOrdF& x : righe) {
        // The cut comes before the look-up, so the article is searched with the same 30 and 3
        // characters that are stored. The one `riga` serves the whole loop; what is not assigned
        // here keeps its initial value.
        riga.CodiceArticolo = x.Codice.left(30);
        riga.Estensione = x.Estensione.left(3);
        riga.Quantita = x.Quantita;
        if (!aggancio.AgganciaPerCodice(riga.CodiceArticolo, riga.Estensione)) {
            avvisaAggancio(aggancio);
            continue;
        }
        riga.Codice2 = aggancio.DatiArticolo.Codice2;
        riga.Descrizione = aggancio.DatiArticolo.Descrizione1.left(50);
        try {
            inserisci.InserisciRiga(riga);
        } catch (const std::exception& x) {
            // The progress window goes first, so that it does not stay up behind the error
            // message.
            finestra.reset();
            Errore(QStringLiteral("Errore interno durante l'import:") + QLatin1Char('\r') + testoDi(x));
            return false;
        }
    }
    return true;
}

// The preview route: false when cancelled or stopped by an insert.
bool importaAnteprima(TOrdFForm& e, const QString& percorso, const QString& fornitore,
                      TOrdF_AgganciaArticolo& aggancio, TOrdF_InserisciRighe& inserisci)
{
    TDataModuleLert* dm = e.ModuloDocumenti();
    // The dialog has to outlive the loop, which walks the preview held inside it.
    TImportFileOrdFForm d(&e, percorso, fornitore, dm);
    if (d.showModal() != plat::mrOk) return false;
    TOrdF_ComponiRighe componi(e.IDOrdine, *dm);
    TListRigheOrdFRapido lista;
    TOrdF_ImportiRiga importi(e.IDOrdine, *dm);
    const TOpzioneImportOrdF opzione = d.Opzione();
    const bool prezzi = d.CheckBoxImportPrezziSconti->isChecked();
    const bool assegna = d.CheckBoxAssegnaPrezzo->isChecked();
    auto finestra = inCorso(&e);
    for (const TRigaAnteprimaOrdF& x : d.Anteprima.Riconosciute) {
        bool trovato = false;
        // The preview kept only the code as text, so the article's data are fetched again by the
        // same option. Only the first option uses the extension of the file.
        switch (opzione) {
        case TOpzioneImportOrdF::Codice1: trovato = aggancio.AgganciaPerCodice(x.Articolo, x.Estensione); break;
        case TOpzioneImportOrdF::Codice2Listino: trovato = aggancio.AgganciaDaListino(x.Articolo, fornitore); break;
        case TOpzioneImportOrdF::Codice2AnaMag: trovato = aggancio.AgganciaPerCodice2(x.Articolo); break;
        }
        if (!trovato) {
            avvisaAggancio(aggancio);
            continue;
        }
        if (aggancio.DatiArticolo.Codice.isEmpty() || x.Quantita == 0) continue;
        // On this page a price of 0 counts as missing.
        const double prezzo = x.Prezzo.toDouble();
        // An empty price is a null value and becomes 0 as well. With both options on, "N2;;3;0"
        // gets computed amounts and the discounts of the file are ignored; without `assegna` the 0
        // is written along with them.
        if (prezzi && !(assegna && prezzo == 0)) {
            importi.Prezzo = prezzo;
            importi.Sconto1 = x.Sconto.toDouble();
            importi.Sconto2 = x.Sconto2.toDouble();
            importi.Sconto3 = x.Sconto3.toDouble();
        } else {
            importi.CalcolaImporti(aggancio.DatiArticolo, x.Quantita);
        }
        componi.Componi(aggancio.DatiArticolo, importi, x.Quantita, lista);
        try {
            inserisci.InserisciLista(lista);
        } catch (const std::exception& x) {
            finestra.reset();
            Errore(QStringLiteral("Errore interno durante l'import:") + QLatin1Char('\r') + testoDi(x));
            return false;
        }
    }
    return true;
}

} // namespace

// True once the scope is confirmed, even if every line was skipped or the reload below fails.
bool ImportaTestoRapidoOrdF(TOrdFForm& e, TFrameOrdFTestoRapido& pagina, const TSceltaFileRighe& scegli)
{
    // A read-only page or user writes nothing (the editor tells the user why).
    if (pagina.SolaLettura() || !e.ScritturaConsentita()) return false;
    TDataModuleLert* dm = e.ModuloDocumenti();
    QString percorso = ChiediFileRighe(&e, dm, QStringLiteral("Import ordini da file"), false, scegli);
    if (percorso.isEmpty()) return false;
    // The conversion replaces `percorso` with the path of the converted file, so it has to come
    // before the layout is read.
    if (dm->ModelloPers().Kelv() && !ConvertiFoglioImportOrdF(percorso)) return false;
    bool marchio = false;
    try {
        marchio = FileMarchioOrdF(percorso);
    } catch (const ErroreIO& x) {
        Errore(QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(percorso) + QStringLiteral(": ") +
               x.text());
        return false;
    }
    const QString fornitore =
        e.QueryLista.active() ? e.QueryLista.fieldByName(QStringLiteral("CODICECLIENTE")).asString() : QString();

    // The rows are written on the main transaction: the order's lock is
    // dropped first and taken again whatever the outcome.
    try {
        e.Transazione2.restart();
    } catch (const std::exception&) {
    }
    TTabXForm* ctx = e.Contesto();
    bool fatto = false;
    int ultima = 0;
    {
        // Not confirmed, the scope takes back every row written.
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        try {
            TOrdF_InserisciRighe inserisci(e.IDOrdine, *dm);
            TOrdF_AgganciaArticolo aggancio(*dm);
            const bool riuscito = marchio ? importaMarchio(e, percorso, aggancio, inserisci)
                                          : importaAnteprima(e, percorso, fornitore, aggancio, inserisci);
            ultima = inserisci.UltimaRiga;
            if (riuscito) {
                try {
                    // Summed from the stored rows, older ones included, and 0 when there are none.
                    // A failure here skips the confirmation, so the imported rows go too.
                    ambito.Esegui(QStringLiteral("UPDATE ORDF SET TOTALEIMPONIBILE = (SELECT COALESCE(SUM(IMPORTO), 0) "
                                                 "FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID) WHERE ID = :ID"),
                                  {{QStringLiteral("ID"), e.IDOrdine.toLongLong()}});
                    ambito.Conferma();
                    fatto = true;
                } catch (const std::exception& x) {
                    Errore(QStringLiteral("Errore interno durante l'aggiornamento del totale documento:") +
                           QLatin1Char('\r') + testoDi(x));
                }
            }
        } catch (const std::exception& x) {
            Errore(QStringLiteral("Errore interno durante l'import:") + QLatin1Char('\r') + testoDi(x));
        }
    }
    if (pagina.Comandi) pagina.Comandi->Riblocca();
    else e.Riblocca();
    if (fatto) {
        try {
            // The rows are already confirmed here, so a failed reload is told but does not change
            // the answer.
            pagina.CaricaRighe(e.IDOrdine, QString::number(ultima));
        } catch (const std::exception& x) {
            Errore(QStringLiteral("Errore interno durante la lettura del testo:") + QLatin1Char('\r') + testoDi(x));
        }
    }
    return fatto;
}

} // namespace warf
