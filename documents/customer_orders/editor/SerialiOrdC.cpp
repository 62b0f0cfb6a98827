// Free serials assigned to the order's rows ("ASSOCIA BARCODE"): the
// units are chosen in memory, then the portal session, its reservations
// and the rows are written in the main transaction and committed together
// by the store of the rows.
#include <QPushButton>

#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/rows/SerialiLiberiOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

const QString kSenzaMagazzino = QStringLiteral("Errore: numero magazzino non trovato per la linea corrente");
const QString kNonRiportato = QStringLiteral("Errore: Impossibile riportare seriale nell'ordine 0");
const QString kCompletata = QStringLiteral("Operazione completata");
const QString kErrorePrenotazione =
    QStringLiteral("Errore interno durante la prenotazione dei seriali: nessun seriale è stato associato");

// The button is given back as it was however the command ends.
struct PulsanteOccupato {
    explicit PulsanteOccupato(QPushButton* p) : p(p), prima(p->isEnabled()) { p->setEnabled(false); }
    ~PulsanteOccupato() { p->setEnabled(prima); }
    QPushButton* p;
    bool prima;
};

// The grid's updates resume however the walk ends.
struct ControlliSospesi {
    explicit ControlliSospesi(plat::MemTable& t) : t(t) { t.disableControls(); }
    ~ControlliSospesi() { t.enableControls(); }
    plat::MemTable& t;
};

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

void TOrdCForm::collegaSeriali()
{
    if (QPushButton* p = FrameOrdCTestoButton1->ButtonAssociaBarcode)
        connect(p, &QPushButton::clicked, this, guardato(&TOrdCForm::FrameOrdCTestoButton1ButtonAssociaBarcodeClick));
}

void TOrdCForm::FrameOrdCTestoButton1ButtonAssociaBarcodeClick()
{
    if (NoteBook->currentIndex() != PaginaTesto || IdOrdC.isEmpty()) return;
    PulsanteOccupato occupato(FrameOrdCTestoButton1->ButtonAssociaBarcode);
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Le righe dell'ordine sono in sola lettura (%1): impossibile associare i seriali")
                   .arg(MotivoSolaLettura().isEmpty() ? QStringLiteral("documento bloccato") : MotivoSolaLettura()));
        return;
    }
    chiudiRigaInCorso();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction& tr = ctx->IBTransaction1;
    const qint64 idOrdine = IdOrdC.toLongLong();

    // The warehouse of the line the list shows.
    qint64 magazzino = 0;
    {
        plat::Statement st(&db, &db.readTransaction());
        ImpostaIstruzione(st, QStringLiteral("SELECT MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :L"),
                          {{QStringLiteral("L"), LineaCorrente()}});
        st.execQuery();
        if (!st.eof() && !st.field(0).isNull()) magazzino = st.field(0).asInt64();
        st.close();
    }
    if (magazzino == 0) {
        Errore(kSenzaMagazzino);
        return;
    }

    // The units, chosen in memory on what others have committed so far.
    plat::MemTable& t = FrameOrdCTestoEdit1->Righe();
    const bool modificatePrima = Stato.RigheModificate;
    TEsitoAssegnazione esito;
    try {
        ControlliSospesi sospesi(t);
        TRicercaSerialeLibero ricerca(db, db.readTransaction(), magazzino, QDate::currentDate());
        esito = AssegnaSerialiLiberi(t, ricerca);
    } catch (const std::exception& e) {
        // The walk has put the rows back as they were.
        Stato.RigheModificate = modificatePrima;
        Errore(TestoErrore(QStringLiteral("Errore interno durante la ricerca dei seriali liberi"), testo(e)));
        return;
    }

    // The order's lock is dropped: the session, the reservations and the
    // rows are written in the main transaction, committed by the store of
    // the rows or not at all.
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    bool riuscito = false;
    bool memorizzate = false;
    QString resoconto = esito.Resoconto;
    try {
        TAmbitoScrittura ambito(db, tr, QStringLiteral("errore.sql"));
        const qint64 sessione = SessioneOrdine(ambito, db, tr, idOrdine);
        QStringList barcode;
        for (const TSerialeAssegnato& a : esito.Assegnati) barcode << a.Seriale;
        const TOrdineSessione ordine{idOrdine, campoOrdine(IdOrdC, "CODICECLIENTE").trimmed(), magazzino};
        const QStringList falliti = PrenotaSerialiSessione(ambito, sessione, ordine, barcode, QDateTime::currentDateTime());
        if (!falliti.isEmpty()) {
            // A unit that could not be reserved is not kept in its row.
            std::vector<TSerialeAssegnato> tolti, tenuti;
            for (const TSerialeAssegnato& a : esito.Assegnati) (falliti.contains(a.Seriale) ? tolti : tenuti).push_back(a);
            {
                ControlliSospesi sospesi(t);
                TogliSerialiAssegnati(t, tolti);
            }
            esito.Assegnati = tenuti;
            for (const TSerialeAssegnato& a : tolti) {
                Errore(kNonRiportato);
                resoconto += QStringLiteral("Seriale %1 non riportato nell'ordine: la riga %2 resta senza seriale \n\r")
                                 .arg(a.Seriale)
                                 .arg(a.Riga + 1);
            }
        }
        if (Stato.RigheModificate) {
            // The store commits the reservations with the rows; a failed
            // store (its message shown) rolls both back with the scope.
            memorizzate = Righe()->Memorizza(IdOrdC);
            riuscito = memorizzate;
        } else {
            riuscito = true;
        }
        if (riuscito) ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(TestoErrore(kErrorePrenotazione, e.testo()));
    } catch (const std::exception& e) {
        Errore(TestoErrore(kErrorePrenotazione, testo(e)));
    }

    if (!riuscito) {
        // The rows are as they were before the run.
        {
            ControlliSospesi sospesi(t);
            TogliSerialiAssegnati(t, esito.Assegnati);
        }
        Stato.RigheModificate = modificatePrima;
        t.first();
        Riblocca();
        return;
    }
    if (memorizzate) {
        Stato.RigheModificate = false;
        AggiornaLista(IdOrdC);
        try {
            Transazione2.restart();
        } catch (const std::exception&) {
        }
    }
    t.first();
    Riblocca();
    if (memorizzate) DopoMemorizzazione(IdOrdC);
    if (!resoconto.isEmpty())
        Avviso(resoconto);
    else
        Informazione(kCompletata);
}

} // namespace warf
