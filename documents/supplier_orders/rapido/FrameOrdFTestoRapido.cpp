// The quick-rows page of a supplier order and its commands.
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rapido/EtichetteTestoRapidoOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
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

// The columns of a renumbering's order: one of three fixed lists, never a
// value.
QString colonneOrdine(TOrdinamentoRapido tipo)
{
    return tipo == TOrdinamentoRapido::CodBoxTaglia ? QStringLiteral("CODICEARTICOLO, SERIALECARTONE, ESTENSIONECODICE, NRIGA")
           : tipo == TOrdinamentoRapido::CodTaglia  ? QStringLiteral("CODICEARTICOLO, ESTENSIONECODICE, NRIGA")
                                                    : QStringLiteral("NRIGAORIG, NRIGA");
}

} // namespace

std::vector<std::pair<int, qint64>> PianoRinumerazione(const std::vector<std::optional<qint64>>& numeri)
{
    const int n = int(numeri.size());
    std::vector<std::pair<int, qint64>> piano;
    std::vector<std::optional<qint64>> ora = numeri;
    // How many rows stand on each number now.
    std::unordered_map<qint64, int> occupati;
    for (const auto& v : ora)
        if (v) ++occupati[*v];
    std::vector<bool> daMuovere(size_t(n), false);
    int restanti = 0;
    std::vector<int> pronte;
    for (int i = 0; i < n; ++i) {
        daMuovere[size_t(i)] = ora[size_t(i)] != qint64(i + 1);
        if (!daMuovere[size_t(i)]) continue;
        ++restanti;
        if (occupati[i + 1] == 0) pronte.push_back(i);
    }
    // A row leaving `numero` frees it for the row whose place it is.
    auto lascia = [&](const std::optional<qint64>& numero) {
        if (!numero || --occupati[*numero] > 0) return;
        if (*numero >= 1 && *numero <= n && daMuovere[size_t(*numero - 1)]) pronte.push_back(int(*numero - 1));
    };
    // The rows that step aside go first and take their places last: a row
    // written twice in one transaction whose first write came after the
    // writes of other rows had filled its page made the engine write data
    // pages at once, one synchronous write for about every page of the
    // order (38 for 5,000 rows in 9 rings), where written first and last
    // it writes none. Their numbers are below zero and held by no row at
    // the start, so no other write waits for them, and moving a row aside
    // earlier only frees its number earlier; nobody else ever takes the
    // place a row takes last.
    std::vector<std::pair<int, qint64>> aParteSubito, ultime;
    std::vector<bool> messaAParte(size_t(n), false);
    auto sposta = [&](int i, qint64 numero) {
        (numero < 1 ? aParteSubito : messaAParte[size_t(i)] ? ultime : piano).emplace_back(i, numero);
        const std::optional<qint64> prima = ora[size_t(i)];
        ora[size_t(i)] = numero;
        ++occupati[numero];
        lascia(prima);
    };
    std::unordered_set<qint64> tenuti;
    for (const auto& v : numeri)
        if (v) tenuti.insert(*v);
    qint64 aParte = 0;
    int prossima = 0;   // where to look for a ring's row
    while (restanti > 0) {
        while (!pronte.empty()) {
            const int i = pronte.back();
            pronte.pop_back();
            if (!daMuovere[size_t(i)] || occupati[i + 1] > 0) continue;
            daMuovere[size_t(i)] = false;
            --restanti;
            sposta(i, i + 1);
        }
        if (restanti == 0) break;
        // Only rings are left: one row of them, never the same twice, steps
        // aside to a number nobody has.
        while (prossima < n && (!daMuovere[size_t(prossima)] || messaAParte[size_t(prossima)])) ++prossima;
        if (prossima == n) {
            // Every row left has stepped aside: their places are free.
            const int prima = restanti;
            for (int i = 0; i < n; ++i)
                if (daMuovere[size_t(i)] && occupati[i + 1] == 0) pronte.push_back(i);
            if (pronte.empty() && restanti == prima) throw std::logic_error("renumbering without a free place");
            continue;
        }
        do --aParte;
        while (tenuti.count(aParte));
        sposta(prossima, aParte);
        messaAParte[size_t(prossima)] = true;
    }
    aParteSubito.insert(aParteSubito.end(), piano.begin(), piano.end());
    aParteSubito.insert(aParteSubito.end(), ultime.begin(), ultime.end());
    return aParteSubito;
}

void RiordinaRigheRapido(TAmbitoScrittura& a, qint64 id, TOrdinamentoRapido tipo)
{
    plat::Transaction& tr = a.Transazione();
    plat::Database& db = *tr.database();
    // The rows read once in the chosen order, before any of them changes;
    // each found again by its record key.
    std::vector<QByteArray> chiavi;
    std::vector<std::optional<qint64>> numeri;
    std::vector<bool> senzaOriginale;
    {
        tr.startIfNeeded();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT CAST(RDB$DB_KEY AS VARCHAR(8) CHARACTER SET OCTETS), NRIGA, "
                                 "IIF(NRIGAORIG IS NULL, 1, 0) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID ORDER BY ") +
                  colonneOrdine(tipo));
        st.setParam(QStringLiteral("ID"), id);
        for (st.execQuery(); !st.eof(); st.next()) {
            chiavi.emplace_back(st.textAt(0).data(), qsizetype(st.textAt(0).size()));
            numeri.push_back(st.isNullAt(1) ? std::nullopt : std::optional<qint64>(st.integerAt(1)));
            senzaOriginale.push_back(st.integerAt(2) == 1);
        }
        st.close();
    }
    // The number a row had is kept where none is kept yet.
    const bool registra = tipo != TOrdinamentoRapido::Originale;
    const QString sql = registra ? QStringLiteral("UPDATE RIGHEORDF SET NRIGAORIG = COALESCE(NRIGAORIG, NRIGA), NRIGA = :N "
                                                  "WHERE RDB$DB_KEY = :K")
                                 : QStringLiteral("UPDATE RIGHEORDF SET NRIGA = :N WHERE RDB$DB_KEY = :K");
    plat::Statement scrittura(&db, &tr);
    auto scrivi = [&](int i, qint64 numero) {
        a.Esegui(scrittura, sql, {{QStringLiteral("N"), numero}, {QStringLiteral("K"), chiavi[size_t(i)]}});
    };
    const std::vector<std::pair<int, qint64>> piano = PianoRinumerazione(numeri);
    if (registra) {
        // A row already in its place records its number all the same.
        std::vector<bool> mosse(chiavi.size(), false);
        for (const auto& [i, numero] : piano) mosse[size_t(i)] = true;
        for (size_t i = 0; i < chiavi.size(); ++i)
            if (!mosse[i] && senzaOriginale[i]) scrivi(int(i), qint64(i + 1));
    }
    for (const auto& [i, numero] : piano) scrivi(i, numero);
}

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
        RiordinaRigheRapido(a, id, tipo);
    });
    if (!fatto) return false;
    ricarica();
    Informazione(QStringLiteral("Operazione completata"));
    return true;
}

} // namespace warf
