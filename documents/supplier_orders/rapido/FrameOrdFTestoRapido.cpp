// The quick-rows page of a supplier order and its commands.
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rapido/EtichetteTestoRapidoOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

const QChar kACapo = QLatin1Char('\r');

QString testoDi(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// The renumbering block, all or nothing: the rows of the order are read
// once in the chosen order (the sort is done before any row changes) and
// each takes its place, negated, as its number, found again by its record
// key; the number it had is kept where none is kept yet (`registra`). One
// statement then turns the numbers positive: no two rows of the order ever
// share a number, as the key on (order, row) requires, and the order
// column is never touched. The order is one of three fixed column lists,
// never a value.
QString bloccoRiordinoTesto(TOrdinamentoRapido tipo)
{
    const QString ordine = tipo == TOrdinamentoRapido::CodBoxTaglia ? QStringLiteral("CODICEARTICOLO, SERIALECARTONE, ESTENSIONECODICE, NRIGA")
                           : tipo == TOrdinamentoRapido::CodTaglia  ? QStringLiteral("CODICEARTICOLO, ESTENSIONECODICE, NRIGA")
                                                                    : QStringLiteral("NRIGAORIG, NRIGA");
    const bool registra = tipo != TOrdinamentoRapido::Originale;
    return QStringLiteral("EXECUTE BLOCK (ID INTEGER = :ID)\n"
                          "AS\n"
                          "DECLARE K CHAR(8) CHARACTER SET OCTETS;\n"
                          "DECLARE N INTEGER = 0;\n"
                          "BEGIN\n"
                          "  FOR SELECT RDB$DB_KEY FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID ORDER BY ") +
           ordine +
           QStringLiteral(" INTO :K DO\n"
                          "  BEGIN\n"
                          "    N = N + 1;\n"
                          "    UPDATE RIGHEORDF SET ") +
           (registra ? QStringLiteral("NRIGAORIG = COALESCE(NRIGAORIG, NRIGA), ") : QString()) +
           QStringLiteral("NRIGA = -:N WHERE RDB$DB_KEY = :K;\n"
                          "  END\n"
                          "  UPDATE RIGHEORDF SET NRIGA = -NRIGA WHERE CODICEDOCUMENTO = :ID AND NRIGA < 0;\n"
                          "END");
}

} // namespace

QString BloccoRiordinoRapido(TOrdinamentoRapido tipo) { return bloccoRiordinoTesto(tipo); }

QString TestoDocumentoInUso() { return QStringLiteral("Attenzione: il documento corrente è in uso da un'altro utente"); }

// ---------------------------------------------------------------- the frame

TFrameOrdFTestoRapido::TFrameOrdFTestoRapido(QWidget* parent) : TGrigliaTestoRapido(parent)
{
    setObjectName(QStringLiteral("FrameOrdFTestoRapido1"));
    ButtonImport = AggiungiPulsante(QStringLiteral("&Import"), QStringLiteral("ButtonImport"), true);
    ButtonStampaEtic = AggiungiPulsante(QStringLiteral("&Stampa etic."), QStringLiteral("ButtonStampaEtic"), true);
    ButtonAzzera = AggiungiPulsante(QStringLiteral("&Azzera"), QStringLiteral("ButtonAzzera"), true);
    ButtonChiudi = AggiungiPulsante(QStringLiteral("&Chiudi"), QStringLiteral("ButtonChiudi"), false);
    PanelPulsanti = new QWidget(PanelTop);
    PanelPulsanti->setObjectName(QStringLiteral("PanelPulsanti"));
    auto* l = new QHBoxLayout(PanelPulsanti);
    l->setContentsMargins(0, 0, 0, 0);
    LayoutPanelTop()->addWidget(PanelPulsanti, 0, Qt::AlignRight);
    // The order buttons stand on their own panel, switched like the others.
    auto ordine = [&](const char* testo, const char* nome) {
        return AggiungiPulsante(QString::fromUtf8(testo), QString::fromLatin1(nome), true, PanelPulsanti);
    };
    ButtonOrdCodBoxTaglia = ordine("ORD. COD BOX TAGLIA ", "ButtonOrdCodBoxTaglia");
    ButtonOrdCodTaglia = ordine("ORD. COD TAGLIA", "ButtonOrdCodTaglia");
    ButtonOrdOriginale = ordine("ORD. ORIGINALE", "ButtonOrdOriginale");
}

TFrameOrdFTestoRapido::~TFrameOrdFTestoRapido() = default;

void TFrameOrdFTestoRapido::Inizializza()
{
    InizializzaGriglia(QStringLiteral("RIGHEORDF"), SituazioneGrigliaTestoRapidoOrdF);
}

TFrameOrdFTestoRapido* CollegaTestoRapidoOrdF(TOrdFForm& e)
{
    QWidget* pagina = e.PaginaNotebook(e.PaginaRapida());
    if (!pagina) return nullptr;
    TDataModuleLert* dm = e.ModuloDocumenti();
    // Read before it is placed: a page that fails to be made leaves nothing.
    auto nuova = std::make_unique<TFrameOrdFTestoRapido>(pagina);
    nuova->SlotContesto = dm->SlotContesto;
    nuova->ModuloDocumenti = dm;
    nuova->Inizializza();
    TFrameOrdFTestoRapido* f = nuova.release();
    if (!pagina->layout()) new QVBoxLayout(pagina);
    pagina->layout()->addWidget(f);
    f->Comandi = std::make_unique<TComandiTestoRapidoOrdF>(e, *f);
    TComandiTestoRapidoOrdF* c = f->Comandi.get();
    auto collega = [&](QPushButton* b, std::function<void()> lavoro) {
        QObject::connect(b, &QPushButton::clicked, f, plat::guarded(std::move(lavoro), f));
    };
    auto altrove = [f](std::function<void()> TFrameOrdFTestoRapido::*lavoro) {
        return [f, lavoro] {
            if (f->*lavoro)
                (f->*lavoro)();
            else
                Informazione(TestoFinestraNonDisponibile());
        };
    };
    collega(f->ButtonImport, altrove(&TFrameOrdFTestoRapido::Importa));
    collega(f->ButtonStampaEtic, [&e, f] { StampaEtichetteTestoRapidoOrdF(e, *f); });
    collega(f->ButtonAzzera, [c] { c->Azzera(); });
    collega(f->ButtonChiudi, [c] { c->Chiudi(); });
    collega(f->ButtonOrdCodBoxTaglia, [c] { c->Ordina(TOrdinamentoRapido::CodBoxTaglia); });
    collega(f->ButtonOrdCodTaglia, [c] { c->Ordina(TOrdinamentoRapido::CodTaglia); });
    collega(f->ButtonOrdOriginale, [c] { c->Ordina(TOrdinamentoRapido::Originale); });
    f->AbilitaControlli(false);
    return f;
}

// ---------------------------------------------------------------- the commands

void TComandiTestoRapidoOrdF::PaginaMostrata(int pagina)
{
    if (pagina != e_.PaginaRapida()) {
        f_.AbilitaControlli(false);
        return;
    }
    f_.ControlliSolaLettura(!e_.TestoSolaLettura(), e_.MotivoSolaLettura());
    f_.AbilitaControlli(true);
    try {
        f_.CaricaRighe(e_.IDOrdine);
    } catch (const std::exception& x) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testoDi(x)));
    }
}

void TComandiTestoRapidoOrdF::Chiudi()
{
    const QString id = e_.IDOrdine;
    f_.QueryTesto.close();
    e_.MostraPagina(TEditorDocumento::PaginaLista);
    // Leaving the rows drops the order's lock; nothing is asked or saved.
    try {
        e_.Transazione2.restart();
    } catch (const std::exception&) {
    }
    e_.AggiornaLista(id);
}

bool TComandiTestoRapidoOrdF::righePresenti()
{
    if (f_.RigheMostrate() > 0) return true;
    Avviso(QStringLiteral("Nessuna riga presente"));
    return false;
}

void TComandiTestoRapidoOrdF::ricarica()
{
    try {
        f_.CaricaRighe(e_.IDOrdine);
    } catch (const std::exception& x) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testoDi(x)));
    }
}

bool TComandiTestoRapidoOrdF::Riblocca()
{
    if (e_.Riblocca()) return true;
    if (e_.UltimoBlocco().Esito == TEsitoBlocco::Conflitto) Avviso(TestoDocumentoInUso());
    f_.ControlliSolaLettura(false, e_.MotivoSolaLettura());
    return false;
}

bool TComandiTestoRapidoOrdF::scrivi(const QString& titolo, const std::function<void(TAmbitoScrittura&)>& lavoro)
{
    // The commands write on the main transaction: the window's own lock
    // would make them fail, so it is dropped first and taken again after,
    // whatever the outcome.
    try {
        e_.Transazione2.restart();
    } catch (const std::exception&) {
    }
    TTabXForm* ctx = e_.Contesto();
    bool fatto = false;
    {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        try {
            lavoro(ambito);
            ambito.Conferma();
            fatto = true;
        } catch (const std::exception& x) {
            Errore(titolo + kACapo + testoDi(x));
        }
    }
    Riblocca();
    return fatto;
}

bool TComandiTestoRapidoOrdF::Azzera()
{
    if (!righePresenti()) return false;
    if (f_.SolaLettura() || !e_.ScritturaConsentita()) return false;
    if (!Conferma(QStringLiteral("Eliminare tutte le righe?"), TPredefinito::No)) return false;
    const qint64 id = e_.IDOrdine.toLongLong();
    const bool fatto = scrivi(QStringLiteral("Errore interno durante l'azzeramento:"), [id](TAmbitoScrittura& a) {
        a.Esegui(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID"), {{QStringLiteral("ID"), id}});
        a.Esegui(QStringLiteral("UPDATE ORDF SET TOTALEIMPONIBILE = 0 WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    });
    if (fatto) ricarica();
    return fatto;
}

bool TComandiTestoRapidoOrdF::Ordina(TOrdinamentoRapido tipo)
{
    if (!righePresenti()) return false;
    if (f_.SolaLettura() || !e_.ScritturaConsentita()) return false;
    const qint64 id = e_.IDOrdine.toLongLong();
    if (tipo == TOrdinamentoRapido::Originale) {
        // The recorded numbers must be a whole progression 1..rows.
        TTabXForm* ctx = e_.Contesto();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ctx->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT COUNT(*), COUNT(NRIGAORIG), COUNT(DISTINCT NRIGAORIG), "
                                         "COALESCE(MIN(NRIGAORIG), 0), COALESCE(MAX(NRIGAORIG), 0) "
                                         "FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID"),
                          {{QStringLiteral("ID"), id}});
        q.open();
        const qint64 righe = q.field(0)->asInt64(), valorizzate = q.field(1)->asInt64(),
                     distinte = q.field(2)->asInt64(), minimo = q.field(3)->asInt64(), massimo = q.field(4)->asInt64();
        q.close();
        QString avviso;
        if (valorizzate != righe)
            avviso = QStringLiteral("N° Riga orig. non valorizzato su tutti i record");
        else if (distinte != righe)
            avviso = QStringLiteral("N° Riga orig. è presente nei record con valori duplicati");
        else if (minimo != 1)
            avviso = QStringLiteral("La progressione di N° riga orig. non parte da 1");
        else if (massimo != righe)
            avviso = QStringLiteral("Mancano dei valori nella progressione di N° riga orig.");
        if (!avviso.isEmpty()) {
            Avviso(avviso);
            return false;
        }
        if (!Conferma(QStringLiteral("Ripristinare la progressione originale delle righe?"), TPredefinito::No))
            return false;
    } else if (!Conferma(QStringLiteral("Modificare l'ordinamento della progressione righe?"), TPredefinito::No)) {
        return false;
    }
    const bool fatto = scrivi(QStringLiteral("Riordino fallito:"), [id, tipo](TAmbitoScrittura& a) {
        a.Esegui(BloccoRiordinoRapido(tipo), {{QStringLiteral("ID"), id}});
    });
    if (!fatto) return false;
    ricarica();
    Informazione(QStringLiteral("Operazione completata"));
    return true;
}

} // namespace warf
