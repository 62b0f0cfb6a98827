// The document barcode scan of the list page and the transfer of a scanned
// customer order into a new outgoing note.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <exception>

#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kNessunDocumento = QStringLiteral("Non è stato trovato nessun documento con questo barcode");

QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

QString testoCampo(plat::Query& q, const QString& nome)
{
    const auto& f = q.fieldByName(nome);
    return f.isNull() ? QString() : f.asString().trimmed();
}

qint64 interoCampo(plat::Query& q, const QString& nome)
{
    const auto& f = q.fieldByName(nome);
    return f.isNull() ? 0 : f.asInt64();
}

// The box is emptied however the scan ends.
struct SvuotaCasella {
    QLineEdit* casella;
    ~SvuotaCasella() { casella->clear(); }
};

// The list's bound controls stay still while it is reopened several times.
struct ListaFerma {
    plat::Dataset& lista;
    explicit ListaFerma(plat::Dataset& d) : lista(d) { lista.disableControls(); }
    ~ListaFerma() { lista.enableControls(); }
    ListaFerma(const ListaFerma&) = delete;
    ListaFerma& operator=(const ListaFerma&) = delete;
};

// What a scanned code names: a note of the kind, or a customer order with
// the note that already fulfils it (empty when none).
struct TDocumentoScansionato {
    QString IdNota;
    QString IdOrdine, ClienteOrdine, LineaOrdine, NotaDellOrdine;
};

// The reasons an order cannot become a note, in the order they are told.
struct TStatoOrdine {
    bool Impegnato = false;
    qint64 Disallineamento = 0, Inevadibilita = 0;
};

// The note of the kind with the code, then (outgoing notes only) the order
// with it and the first outgoing note that fulfils one of its movements.
TDocumentoScansionato CercaDocumento(plat::Query& q, const QString& testata, bool carico, const QString& codice)
{
    TDocumentoScansionato d;
    ImpostaIstruzione(q, QStringLiteral("SELECT ID FROM ") + testata + QStringLiteral(" WHERE SERDOC = :SERDOC ORDER BY ID"),
                      {{QStringLiteral("SERDOC"), codice}});
    q.open();
    if (!q.isEmpty()) d.IdNota = testoCampo(q, QStringLiteral("ID"));
    q.close();
    if (!d.IdNota.isEmpty() || carico) return d;

    ImpostaIstruzione(q, QStringLiteral("SELECT ID, CODICECLIENTE, LINEA FROM ORDC WHERE SERDOC = :SERDOC ORDER BY ID"),
                      {{QStringLiteral("SERDOC"), codice}});
    q.open();
    if (!q.isEmpty()) {
        d.IdOrdine = testoCampo(q, QStringLiteral("ID"));
        d.ClienteOrdine = testoCampo(q, QStringLiteral("CODICECLIENTE"));
        d.LineaOrdine = testoCampo(q, QStringLiteral("LINEA"));
    }
    q.close();
    if (d.IdOrdine.isEmpty()) return d;

    ImpostaIstruzione(q,
                      QStringLiteral("SELECT FIRST 1 R.CODICEDOCUMENTO FROM RIGHEDDT R WHERE R.CODICEDOCUMENTO IS NOT NULL "
                                     "AND R.RIFMOVORD IN (SELECT M.ID FROM MOVORD M WHERE M.RIFIDDOC = :ID "
                                     "AND M.RIFLINEADOC = :LINEA) ORDER BY R.CODICEDOCUMENTO"),
                      {{QStringLiteral("ID"), d.IdOrdine.toLongLong()}, {QStringLiteral("LINEA"), d.LineaOrdine}});
    q.open();
    if (!q.isEmpty()) d.NotaDellOrdine = testoCampo(q, QStringLiteral("CODICEDOCUMENTO"));
    q.close();
    return d;
}

// The order's commitment flag, its rows whose commitment movement differs
// from them in article, extension or quantity, and its movements already
// delivered or cancelled in part.
TStatoOrdine LeggiStatoOrdine(plat::Query& q, const QString& idOrdine)
{
    ImpostaIstruzione(
        q,
        QStringLiteral(
            "SELECT O.SCARICATO,\n"
            "(SELECT COUNT(*) FROM RIGHEORDC R JOIN MOVORD M ON M.RIFIDDOC = R.CODICEDOCUMENTO "
            "AND M.RIFNRIGADOC = R.NRIGA AND M.CAUSALE = :CAUSALE\n"
            " WHERE R.CODICEDOCUMENTO = O.ID AND (M.CODICEARTICOLO IS DISTINCT FROM R.CODICEARTICOLO "
            "OR M.ESTENSIONECODICEART IS DISTINCT FROM R.ESTENSIONECODICE "
            "OR M.QUANTITAORDINATA IS DISTINCT FROM R.QUANTITAINCIFRE)) AS DISALLINEAMENTO,\n"
            "(SELECT COUNT(*) FROM MOVORD M WHERE M.RIFIDDOC = O.ID AND M.RIFLINEADOC = O.LINEA "
            "AND (COALESCE(M.QUANTITAEVASA, 0) <> 0 OR COALESCE(M.QUANTITAANNULLATA, 0) <> 0)) AS INEVADIBILITA\n"
            "FROM ORDC O WHERE O.ID = :ID"),
        {{QStringLiteral("CAUSALE"), QStringLiteral("OC")}, {QStringLiteral("ID"), idOrdine.toLongLong()}});
    q.open();
    TStatoOrdine s;
    if (!q.isEmpty()) {
        s.Impegnato = interoCampo(q, QStringLiteral("SCARICATO")) != 0;
        s.Disallineamento = interoCampo(q, QStringLiteral("DISALLINEAMENTO"));
        s.Inevadibilita = interoCampo(q, QStringLiteral("INEVADIBILITA"));
    }
    q.close();
    return s;
}

// Whether the note's line and the order's line stock on the same
// warehouse, each falling back to the current warehouse.
bool StessoMagazzino(plat::Query& q, const QString& lineaNota, const QString& lineaOrdine, const QString& corrente)
{
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT (SELECT FIRST 1 MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :LINEADDT) "
                                     "AS MAGAZZINO_DDT,\n(SELECT FIRST 1 MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = "
                                     ":LINEAORDC) AS MAGAZZINO_ORDC FROM RDB$DATABASE"),
                      {{QStringLiteral("LINEADDT"), lineaNota}, {QStringLiteral("LINEAORDC"), lineaOrdine}});
    q.open();
    QString nota = testoCampo(q, QStringLiteral("MAGAZZINO_DDT"));
    QString ordine = testoCampo(q, QStringLiteral("MAGAZZINO_ORDC"));
    q.close();
    if (nota.isEmpty()) nota = corrente.trimmed();
    if (ordine.isEmpty()) ordine = corrente.trimmed();
    return nota == ordine;
}

} // namespace

void TDDTForm::collegaSerDoc()
{
    QLineEdit* e = FrameDDTEdit1_1->EditRicercaSerDoc;
    disconnect(e, &QLineEdit::returnPressed, this, nullptr);
    connect(e, &QLineEdit::returnPressed, this,
            plat::guarded([this] { FrameDDTEdit1_1EditRicercaSerDocKeyDown(Qt::Key_Return); }, this));
}

void TDDTForm::FrameDDTEdit1_1EditRicercaSerDocKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    QLineEdit* casella = FrameDDTEdit1_1->EditRicercaSerDoc;
    const QString codice = casella->text().trimmed();
    if (codice.isEmpty()) return;
    SvuotaCasella svuota{casella};

    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    TDocumentoScansionato doc;
    QString linea;
    try {
        TransazioneLettura t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, t.get());
        doc = CercaDocumento(q, TabellaTestataDDT, ModoCarico, codice);
        if (!doc.IdNota.isEmpty()) {
            MostraDDTInLista(doc.IdNota);
            return;
        }
        if (doc.IdOrdine.isEmpty()) {
            Avviso(kNessunDocumento);
            return;
        }
        if (!doc.NotaDellOrdine.isEmpty()) {
            // The order already went into a note: that one is opened, never a second.
            MostraDDTInLista(doc.NotaDellOrdine);
            if (ListaVuota() || IdListaCorrente() != doc.NotaDellOrdine) return;
            VaiAlTesto();
            if (NoteBook->currentIndex() != PaginaTesto) return;
            // What the rows bar's "Chiudi" and "BARCODE VER." do, also while a
            // button of the bar is disabled.
            if (TestoSolaLettura())
                ChiudiRighe();
            else
                FrameDDTTestoButton1ButtonBarcodeVerClick();
            return;
        }

        // The new note goes on the line the list page creates notes on.
        linea = dm->UltimaLineaDDT;
        if (linea.isEmpty()) {
            Avviso(QStringLiteral("Selezionare una linea"));
            return;
        }
        if (dm->TipoDocDefaultLinea(linea).trimmed().isEmpty()) {
            Avviso(QStringLiteral("Attenzione: è necessario specificare un tipo documento oppure settarne uno di default "
                                  "per la linea ") +
                   linea);
            return;
        }
        const TStatoOrdine stato = LeggiStatoOrdine(q, doc.IdOrdine);
        if (!stato.Impegnato) {
            Avviso(QStringLiteral("L'ordine scansionato non risulta essere impegnato: impossibile riversarlo su DDT"));
            return;
        }
        if (stato.Disallineamento >= 1) {
            Avviso(QStringLiteral("L'ordine scansionato ha un problema di allineamento con il suo impegno: impossibile "
                                  "riversarlo su DDT"));
            return;
        }
        if (stato.Inevadibilita >= 1) {
            Avviso(QStringLiteral("L'ordine scansionato ha dei prodotti già evasi o annullati: impossibile riversarlo su DDT"));
            return;
        }
        if (!StessoMagazzino(q, linea, doc.LineaOrdine, dm->ModuloMagazzino->MagazzinoCorrente)) {
            TSegnalazSirelo2Form s(this);
            s.setCaption(QStringLiteral("Segnalazione"));
            s.LabelAvviso->setText(QStringLiteral("Il magazzino dell'ordine richiamato non è lo stesso di quello della "
                                                  "linea corrente"));
            s.showModal();
            return;
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testoEccezione(e)));
        return;
    }

    // The header of the new note, saved and committed as the user would.
    FrameDDTEdit1_1ButtonNuovoClick();
    if (Stato.ModoTestata != TModoTestata::Nuovo || Stato.IdCorrente.isEmpty()) return;
    const QString idNota = Stato.IdCorrente;
    FrameDDTEdit2_1->EditCodiceCliente->setText(doc.ClienteOrdine);
    FrameDDTEdit2_1->AgganciaCliente();
    FrameDDTEdit2_1ButtonMemorizzaClick();
    if (Stato.ModoTestata != TModoTestata::Consultazione) return;
    // A header refused and removed on its first save leaves nothing to fill.
    if (ListaVuota() || (IdListaCorrente() != idNota && !Posiziona(idNota.toLongLong()))) return;

    // The order's destination, rows, transport data and completion, all on
    // the main transaction: kept together or undone together. The header
    // saved above stays either way.
    plat::Transaction& tr = ctx->IBTransaction1;
    bool riuscito = false;
    try {
        TDataModuleVelmoElab elab(dm->SlotContesto);
        TDataModuleLert* documenti = dm;
        elab.ModuloDocumenti = &documenti;
        elab.ModuloMagazzino = &dm->ModuloMagazzino;
        riuscito = elab.SettaDestinazione(idNota, doc.IdOrdine, QStringLiteral("ORDC"), true) &&
                   elab.RiportaTuttoDDTC(idNota, doc.IdOrdine, false, false) &&
                   (dm->ValoreTabX(QStringLiteral("PopolaTraspDDT"), false).trimmed() != QLatin1String("1") ||
                    elab.PopolaTraspDDT(idNota, doc.IdOrdine, QStringLiteral("ORDC"))) &&
                   elab.EvadiCompleto(doc.IdOrdine, QStringLiteral("ORDC"));
        if (riuscito) tr.commitRetaining();
    } catch (const std::exception& e) {
        riuscito = false;
        Errore(TestoErrore(QStringLiteral("Errore interno"), testoEccezione(e)));
    }
    if (!riuscito) {
        try {
            tr.rollbackRetaining();
        } catch (const std::exception&) {
        }
        AggiornaLista(idNota);
        return;
    }
    if (!AggiornaLista(idNota) || IdListaCorrente() != idNota) return;
    VaiAlTesto();
    if (NoteBook->currentIndex() != PaginaTesto) return;
    FrameDDTTestoButton1ButtonBarcodeVerClick();
}

void TDDTForm::MostraDDTInLista(const QString& id)
{
    ListaFerma ferma(QueryLista);
    GridLista->AnnullaRicerca();
    // Also empties the hidden filters of the search page.
    AnnullaSelezioneClick();
    {
        QSignalBlocker linea(FrameDDTEdit1_1->ComboLinea);
        QSignalBlocker tipo(FrameDDTEdit1_1->ComboTipoDoc);
        if (FrameDDTEdit1_1->ComboLinea->count() > 0) FrameDDTEdit1_1->ComboLinea->setCurrentIndex(0);
        if (FrameDDTEdit1_1->ComboTipoDoc->count() > 0) FrameDDTEdit1_1->ComboTipoDoc->setCurrentIndex(0);
    }
    FrameDDTRicerche1->FiltroIdSerDoc = id;
    FrameDDTEdit1_1ButtonAggiornaClick();
    AttivaSelezioneClick();
}

} // namespace warf
