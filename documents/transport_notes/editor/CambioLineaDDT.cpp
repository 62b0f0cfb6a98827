// The list page's picking-list conversion and line change: both give the
// note selected in the list a new date and number; the line change also
// moves it to another line and type, and carries the change into every
// record that names the note by line, date and number.
#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QMenu>

#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/CambioLineaDocumento.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

namespace {

const QString kPremereNuovo = QStringLiteral("Premere Nuovo per inserire un nuovo record");
const QString kInUso = QStringLiteral("Attenzione: il documento corrente è in uso da un'altro utente");
// The date that marks an outgoing note as a picking list.
const QDate kDataListaPrelievo(1900, 1, 1);

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// What the two commands read of the selected note, from the archive
// itself rather than from the list's snapshot.
struct TestataNota {
    QString Linea, Tipo, Numero, Scaricato, Fatturato;
    QDate Data;
    bool Movimentata() const { return !Scaricato.isEmpty() && Scaricato != QLatin1String("0"); }
};

bool leggiTestata(plat::Database& db, const QString& tabella, qint64 id, TestataNota& n)
{
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT LINEA, TIPODOCUMENTO, NDOCUMENTO, DATADOCUMENTO, "
                                     "COALESCE(SCARICATO, 0), COALESCE(FATTURATO, 0) FROM ") +
                          checkedIdentifier(tabella) + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    s.execQuery();
    if (s.eof()) return false;
    n.Linea = s.field(0).asString().trimmed();
    n.Tipo = s.field(1).asString().trimmed();
    n.Numero = s.field(2).asString().trimmed();
    n.Data = s.field(3).isNull() ? QDate() : s.field(3).asDate();
    n.Scaricato = s.field(4).asString().trimmed();
    n.Fatturato = s.field(5).asString().trimmed();
    s.close();
    return true;
}

// The date a converted picking list takes: today, or the latest date of
// the outgoing notes of its line when that is later.
QDate dataConversione(plat::Database& db, const QString& linea)
{
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    ImpostaIstruzione(s, QStringLiteral("SELECT MAX(DATADOCUMENTO) FROM DDT WHERE LINEA = :LINEA"),
                      {{QStringLiteral("LINEA"), linea}});
    s.execQuery();
    const QDate oggi = QDate::currentDate();
    QDate ultima;
    if (!s.eof() && !s.field(0).isNull()) ultima = s.field(0).asDate();
    s.close();
    return ultima.isValid() && ultima > oggi ? ultima : oggi;
}

// The rows of an outgoing note with an article that were not yet split by
// picked locations.
qint64 righeNonSplittate(plat::Database& db, qint64 id)
{
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND "
                                     "COALESCE(CODICEARTICOLO, '') <> '' AND COALESCE(NUMERATA, 0) = 0"),
                      {{QStringLiteral("ID"), id}});
    s.execQuery();
    const qint64 n = s.eof() ? 0 : s.field(0).asInteger();
    s.close();
    return n;
}

// The selected note's header; false after the message when it is gone or
// cannot be read.
bool testataSelezionata(plat::Database& db, const QString& tabella, qint64 id, TestataNota& n)
{
    try {
        if (leggiTestata(db, tabella, id, n)) return true;
        Avviso(TestoRecordCancellato());
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
    return false;
}

} // namespace

void TDDTForm::collegaCambioLinea()
{
    QMenu* popup = FrameDDTEdit1_1->PopupMenu;
    popup->addSeparator();
    ConvertilistadiprelievoinDDT1 = popup->addAction(QStringLiteral("Converti lista di prelievo in DDT"));
    ConvertilistadiprelievoinDDT1->setObjectName(QStringLiteral("ConvertilistadiprelievoinDDT1"));
    CambiolineaDDT1 = popup->addAction(QStringLiteral("Cambio linea DDT"));
    CambiolineaDDT1->setObjectName(QStringLiteral("CambiolineaDDT1"));
    connect(ConvertilistadiprelievoinDDT1, &QAction::triggered, this,
            [this] { plat::runGuarded([this] { ConvertilistadiprelievoinDDT1Click(); }, this); });
    connect(CambiolineaDDT1, &QAction::triggered, this,
            [this] { plat::runGuarded([this] { CambiolineaDDT1Click(); }, this); });
}

void TDDTForm::ConvertilistadiprelievoinDDT1Click()
{
    if (ListaVuota()) {
        Informazione(kPremereNuovo);
        return;
    }
    if (ModoCarico) {
        Avviso(QStringLiteral("Operazione non consentita per i DDT di carico"));
        return;
    }
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    const QString id = IdListaCorrente();
    const qint64 idNota = id.toLongLong();
    TestataNota nota;
    if (!testataSelezionata(ctx->IBDatabase1, TabellaTestataDDT, idNota, nota)) return;
    if (nota.Data != kDataListaPrelievo) {
        Avviso(QStringLiteral("Attenzione: il documento selezionato non è una lista di prelievo"));
        return;
    }
    IdDDTCorrente = id;
    if (!LockDDT()) {
        Avviso(kInUso);
        return;
    }
    Transazione2.restart();
    if (plat::messageDlg(QStringLiteral("Convertire la lista di prelievo corrente in DDT?"), plat::MsgType::Confirmation,
                         plat::mbYes | plat::mbNo) != plat::mrYes)
        return;

    // The movement of a moved list carries its old date and number: it is
    // cancelled now and made again once the list has its new ones.
    const bool movimentata = nota.Movimentata();
    if (movimentata) {
        // A question of the movement answered No leaves the flag as it was.
        movimentoRiuscito_ = false;
        ScaricaMag(false);
        if (!movimentoRiuscito_) return;
    }
    // Moves the list again, standing the list page on it first (the
    // movement takes the list's current note); false, after saying what
    // to do, when it is left unmoved.
    auto rimuovi = [&] {
        AggiornaLista(id);
        movimentoRiuscito_ = false;
        if (IdListaCorrente() == id) ScaricaMag(false);
        if (!movimentoRiuscito_)
            Avviso(QStringLiteral("Attenzione: il movimento di magazzino del documento è stato annullato e non è stato "
                                  "rifatto: selezionare il documento ed eseguire lo scarico di magazzino"));
        return movimentoRiuscito_;
    };

    QString errore;
    try {
        const QDate data = dataConversione(ctx->IBDatabase1, nota.Linea);
        TTenutaNumerazione tenuta(*dm);
        // The list's own line numbers it, whatever line the list page shows.
        const QString numero = dm->NumeroDocumentoDDT(nota.Linea, data);
        // The movement wrote on the note from its own connection: the
        // store reads the note from a fresh snapshot.
        Transazione2.restart();
        TAmbitoScrittura ambito(ctx->IBDatabase1, Transazione2);
        ambito.Esegui(TestoAggiornamento(TabellaTestataDDT, {QStringLiteral("DATADOCUMENTO"), QStringLiteral("NDOCUMENTO")},
                                         {QStringLiteral("ID")}),
                      {{QStringLiteral("DATADOCUMENTO"), data}, {QStringLiteral("NDOCUMENTO"), numero},
                       {QStringLiteral("ID"), idNota}});
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        errore = e.testo();
    } catch (const std::exception& e) {
        errore = testo(e);
        if (errore.isEmpty()) errore = QStringLiteral("errore sconosciuto");
    }
    if (!errore.isEmpty()) {
        // The list keeps its date and number and gets its movement back.
        if (movimentata) rimuovi();
        Errore(TestoErrore(QStringLiteral("Errore interno durante la riassegnazione di data e numero documento"), errore));
        return;
    }
    if (movimentata)
        rimuovi();
    else
        AggiornaLista(id);
    Informazione(QStringLiteral("Conversione effettuata"));
}

void TDDTForm::CambiolineaDDT1Click()
{
    FrameDDTEdit1_1ButtonAggiornaClick();
    if (ListaVuota()) {
        Informazione(kPremereNuovo);
        return;
    }
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    const QString id = IdListaCorrente();
    const qint64 idNota = id.toLongLong();
    TestataNota vecchia;
    if (!testataSelezionata(ctx->IBDatabase1, TabellaTestataDDT, idNota, vecchia)) return;
    if (vecchia.Movimentata()) {
        Avviso(ModoCarico ? QStringLiteral("Il documento corrente è già stato caricato. Impossibile modificarlo")
                          : QStringLiteral("Il documento corrente è già stato scaricato. Impossibile modificarlo"));
        return;
    }
    if (vecchia.Fatturato == QLatin1String("1") &&
        dm->ValoreTabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true) != QLatin1String("1")) {
        Avviso(QStringLiteral("Il documento corrente è già stato fatturato. Impossibile modificarlo"));
        return;
    }
    IdDDTCorrente = id;
    if (!LockDDT()) {
        Avviso(kInUso);
        return;
    }
    try {
        const QString ubicazioni = dm->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
        if (!ModoCarico && !ubicazioni.isEmpty() && ubicazioni != QLatin1String("0") &&
            righeNonSplittate(ctx->IBDatabase1, idNota) > 0) {
            Transazione2.restart();
            Errore(QStringLiteral("Si deve eseguire il duplica/splitta delle righe prima di poter eseguire il cambio "
                                  "linea documento"));
            return;
        }
    } catch (const std::exception& e) {
        Transazione2.restart();
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }

    TCambioLineaDDTForm dialogo(this, ModoCarico, id, &cellaModulo_);
    const bool confermato = dialogo.showModal() == plat::mrOk;
    // The lock only kept others out while the dialog was open.
    Transazione2.restart();
    if (!confermato) return;
    TRiferimentoDocumento nuovo;
    QString tipo;
    if (!dialogo.Scelta(nuovo, tipo)) return;

    // Header, cartons, movements and authorisations in one transaction:
    // a failure on any of them leaves every one as it was.
    QString errore;
    const TRiferimentoDocumento prima{vecchia.Linea, vecchia.Numero, vecchia.Data};
    const bool cambiata = CambiaLineaDocumento(
        *dm, Transazione2, TabellaTestataDDT, idNota, prima, nuovo, tipo, dialogo.SvuotaNote,
        [&] {
            if (ModoCarico)
                dm->NumeroDocumentoDDTCar(nuovo.Linea, nuovo.Data);
            else
                dm->NumeroDocumentoDDT(nuovo.Linea, nuovo.Data);
        },
        [&](TAmbitoScrittura& ambito) {
            ambito.Esegui(QStringLiteral("UPDATE NEGATIVI SET LINEADOC = :NUOVALINEA, TIPODOC = :NUOVOTIPO, "
                                         "DATADOC = :NUOVADATA, NUMERODOC = :NUOVONUMERO WHERE LINEADOC = :LINEA AND "
                                         "TIPODOC = :TIPO AND DATADOC = :DATA AND NUMERODOC = :NUMERO"),
                          {{QStringLiteral("NUOVALINEA"), nuovo.Linea},
                           {QStringLiteral("NUOVOTIPO"), tipo},
                           {QStringLiteral("NUOVADATA"), nuovo.Data},
                           {QStringLiteral("NUOVONUMERO"), nuovo.Numero},
                           {QStringLiteral("LINEA"), vecchia.Linea},
                           {QStringLiteral("TIPO"), vecchia.Tipo},
                           {QStringLiteral("DATA"), vecchia.Data},
                           {QStringLiteral("NUMERO"), vecchia.Numero}});
        },
        errore);
    if (!cambiata && errore.isEmpty()) return;
    if (!errore.isEmpty()) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante il cambio"), errore));
        AggiornaLista(id);
        return;
    }
    AggiornaLista(id);
    Informazione(QStringLiteral("Cambio effettuato"));
}

} // namespace warf
