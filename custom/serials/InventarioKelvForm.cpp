/*
 * Compares the parcels counted in a loading document with the serial register ANASERMAG, for one
 * article and optionally one size, and shows three totals and four lists of differences. A check
 * first empties the old results, then builds every statement into statementi_, renews the main
 * transaction and opens four queries, whose beforeOpen hooks fetch their text and values from
 * statementi_. The swap and the clearing of the PRESENTE flag work on the current rows of the
 * first two lists, so they need a completed check before them. After a swap the whole check runs
 * again, while clearing the flag reopens the second list alone.
 */
#include "custom/serials/InventarioKelvForm.h"

#include "platform/ui/ColonneAdattate.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

constexpr int kSituazioneLista1 = 73;
constexpr int kSituazioneLista2 = 74;

// Each column carries the "A." prefix because Lista2 turns it into "ANASERMAG." by plain text
// replacement. A column added here needs the same prefix, and "A." must not occur in any other
// role. The button handlers read CODICEBARCODE, PRESENTE and RIFIDDOCUSCITA from the result by
// name.
const QString kColonneLista = QStringLiteral(
    "A.CODICEBARCODE, A.PRESENTE, A.RIFLINEADOCUSCITA, A.RIFIDDOCUSCITA, A.RIFNRIGADOCUSCITA");

QString testo(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed(); }

// Only the values the statement names.
ParametriSql usati(const QString& sql, const ParametriSql& p)
{
    // The test is a plain substring search, so no parameter name may be the beginning of another:
    // ":C" would also be found inside ":CX". For ColliFlag without a size, C is kept and N is
    // dropped.
    ParametriSql r;
    for (const auto& x : p)
        if (sql.contains(QLatin1Char(':') + x.first)) r.push_back(x);
    return r;
}

} // namespace

// Builds texts and values without touching the database. The typed code and size travel as
// parameters and are never pasted into the SQL. An empty size leaves out the size condition
// altogether, so all sizes of the article are taken together.
TStatementiInventario StatementiInventario(const QString& codice, const QString& estensione, qint64 idDocumento)
{
    TStatementiInventario s;
    const bool conTaglia = !estensione.isEmpty();
    // The same condition is needed twice because the loading rows are aliased R and the register
    // A. The parameter E is added under the same test, which keeps text and values in step.
    const QString tagliaRiga = conTaglia ? QStringLiteral(" AND R.ESTENSIONECODICE = :E") : QString();
    const QString tagliaRegistro = conTaglia ? QStringLiteral(" AND A.ESTENSIONECODICE = :E") : QString();
    // This set serves statements that do not all name N, so its users filter it through usati.
    // ParametriRegistro, further down, holds just what Lista3 and Lista4 name and is passed on
    // unfiltered.
    s.Parametri = {{QStringLiteral("C"), codice}, {QStringLiteral("N"), idDocumento}};
    if (conTaglia) s.Parametri.push_back({QStringLiteral("E"), estensione});
    // The register's own rows, by the code and size as they are stored.
    s.ParametriRegistro = {{QStringLiteral("C"), ApiceAcuto(codice)}};
    if (conTaglia) s.ParametriRegistro.push_back({QStringLiteral("E"), ApiceAcuto(estensione)});

    // Counts document rows, including those without a serial, which Lista1 leaves out.
    s.ColliInventario = QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR R WHERE R.CODICEDOCUMENTO = :N AND "
                                       "R.CODICEARTICOLO = :C") + tagliaRiga;
    // The register says "in stock" in two ways: by the PRESENTE flag here, and by the lack of an
    // outgoing document in ColliNonUsciti. Counting them apart shows when the two disagree.
    s.ColliFlag = QStringLiteral("SELECT COUNT(*) FROM ANASERMAG A WHERE A.PRESENTE = 1 AND A.CODICEARTICOLO = :C") +
                  tagliaRegistro;
    s.ColliNonUsciti = QStringLiteral("SELECT COUNT(*) FROM ANASERMAG A WHERE A.RIFIDDOCUSCITA IS NULL AND "
                                      "A.CODICEARTICOLO = :C") + tagliaRegistro;
    // Counted, and shipped according to the register. The two lists on
    // grids take the grid's own order, on their base table's key: that
    // table keeps its name in the statement.
    s.Lista1 = QStringLiteral("SELECT ") + kColonneLista +
               QStringLiteral(" FROM RIGHEDDTCAR LEFT JOIN ANASERMAG A ON A.CODICEBARCODE = RIGHEDDTCAR.SERIALE WHERE "
                              "RIGHEDDTCAR.CODICEDOCUMENTO = :N AND RIGHEDDTCAR.CODICEARTICOLO = :C AND "
                              "RIGHEDDTCAR.SERIALE IS NOT NULL") +
               (conTaglia ? QStringLiteral(" AND RIGHEDDTCAR.ESTENSIONECODICE = :E") : QString()) +
               QStringLiteral(" AND (A.PRESENTE = 0 OR A.RIFIDDOCUSCITA IS NOT NULL)");
    // In stock according to the register, and not counted.
    s.Lista2 = QStringLiteral("SELECT ") + QString(kColonneLista).replace(QStringLiteral("A."), QStringLiteral("ANASERMAG.")) +
               QStringLiteral(" FROM ANASERMAG WHERE ANASERMAG.CODICEARTICOLO = :C") +
               (conTaglia ? QStringLiteral(" AND ANASERMAG.ESTENSIONECODICE = :E") : QString()) +
               QStringLiteral(" AND (ANASERMAG.PRESENTE = 1 OR ANASERMAG.RIFIDDOCUSCITA IS NULL) AND NOT EXISTS (SELECT 1 "
                              "FROM RIGHEDDTCAR R WHERE R.CODICEDOCUMENTO = :N AND R.SERIALE = ANASERMAG.CODICEBARCODE)");
    // In no order row, note row nor portal scan.
    const QString inNessunDocumento =
        QStringLiteral("SELECT A.* FROM ANASERMAG A WHERE A.CODICEARTICOLO = :C") + tagliaRegistro +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM RIGHEORDC O WHERE O.SERIALE = A.CODICEBARCODE) AND NOT EXISTS "
                       "(SELECT 1 FROM RIGHEDDT D WHERE D.SERIALE = A.CODICEBARCODE) AND NOT EXISTS (SELECT 1 FROM "
                       "P_STOINSCAR P WHERE P.CODICEBARCODE = A.CODICEBARCODE)");
    // The ORDER BY is added here and not in the shared text, because Lista4 still has to append
    // conditions to that text.
    s.Lista3 = inNessunDocumento + QStringLiteral(" ORDER BY A.CODICEBARCODE");
    // A narrower Lista3: each row found here is there too. It keeps the serials for which the
    // register holds a web order, a commitment and an outgoing document, although none of the
    // three tables searched mentions them.
    s.Lista4 = inNessunDocumento +
               QStringLiteral(" AND A.RIFIDORDWEB IS NOT NULL AND A.RIFIDORDIMPEGNO IS NOT NULL AND A.RIFIDDOCUSCITA IS "
                              "NOT NULL ORDER BY A.CODICEBARCODE");
    return s;
}

// Splits the width into list, button column, list. With a window of 1198 and a button of 120, each
// list gets (1198 - 120 - 70) / 2 = 504, the buttons start at 534 and the right list at 669. It
// ends at 1173, so 25 of the 70 stay free at the right edge.
TLarghezzeInventario LarghezzeInventario(int larghezzaFinestra, int larghezzaSwap)
{
    TLarghezzeInventario l;
    // Dividing by 2.0 keeps the half for lround, which rounds it away from zero: 1009 gives 505,
    // where integer division would give 504.
    l.Lista = int(std::lround((larghezzaFinestra - larghezzaSwap - 70) / 2.0));
    l.SinistraSwap = l.Lista + 30;
    l.SinistraDestra = l.SinistraSwap + larghezzaSwap + 15;
    return l;
}

TInventarioKelvForm::TInventarioKelvForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento,
                                         QWidget* parent)
    : TFinestraStrumento(slotDataModule, strumento, parent)
{
    auto bottone = [this](const char* nome, const char* testo) {
        auto* b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    auto etichetta = [this](const char* nome, QWidget* genitore) {
        auto* l = new QLabel(genitore);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* parametri = new QGroupBox(QStringLiteral("Parametri"), this);
    parametri->setObjectName(QStringLiteral("GroupBoxParametri"));
    auto* gp = new QGridLayout(parametri);
    ButtonCodice = bottone("ButtonCodice", "Codice Articolo");
    ButtonEstensione = bottone("ButtonEstensione", "Estensione");
    Button1 = bottone("Button1", "ID Documento di Carico");
    EditCodiceArticolo = campo("EditCodiceArticolo");
    EditEstensione = campo("EditEstensione");
    EditIDDoc = campo("EditIDDoc");
    EditEstensione->setMaxLength(3);
    int r = 0;
    // The row advances in the second addWidget, after the button has been placed, so button and
    // field share a row. The loop leaves r at 3, which puts the progress label on row 3 and the
    // commands on row 4.
    for (auto [b, e] : {std::pair{ButtonCodice, EditCodiceArticolo}, std::pair{ButtonEstensione, EditEstensione},
                        std::pair{Button1, EditIDDoc}}) {
        // Without focus on the buttons, Tab moves straight from one field to the next.
        b->setFocusPolicy(Qt::NoFocus);
        gp->addWidget(b, r, 0);
        gp->addWidget(e, r++, 1);
    }
    LabelElaborazione = etichetta("LabelElaborazione", parametri);
    ButtonVerifica = bottone("ButtonVerifica", "Verifica");
    ButtonChiudi = bottone("ButtonChiudi", "Chiudi");
    gp->addWidget(LabelElaborazione, r, 0, 1, 2);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch(1);
    comandi->addWidget(ButtonVerifica);
    comandi->addWidget(ButtonChiudi);
    gp->addLayout(comandi, r + 1, 0, 1, 2);
    alto->addWidget(parametri, 1);

    auto* riepilogo = new QGroupBox(QStringLiteral("Riepilogo"), this);
    riepilogo->setObjectName(QStringLiteral("GroupBoxRiepilogo"));
    auto* gr = new QGridLayout(riepilogo);
    LabelColliInventario = etichetta("LabelColliInventario", riepilogo);
    LabelColliFlag = etichetta("LabelColliFlag", riepilogo);
    LabelColliNonUsciti = etichetta("LabelColliNonUsciti", riepilogo);
    LabelCongruenzaTotali = etichetta("LabelCongruenzaTotali", riepilogo);
    LabelCongruenzaBarcode = etichetta("LabelCongruenzaBarcode", riepilogo);
    // The summary grid numbers its own rows, so the counter starts again.
    r = 0;
    for (auto [t, l] : {std::pair{"Numero colli nel documento di inventario:", LabelColliInventario},
                        std::pair{"Numero colli presenti in magazzino da Flag:", LabelColliFlag},
                        std::pair{"Numero colli presenti in magazzino per assenza uscita:", LabelColliNonUsciti},
                        std::pair{"Congruenza sui totali:", LabelCongruenzaTotali},
                        std::pair{"Congruenza sui barcode:", LabelCongruenzaBarcode}}) {
        gr->addWidget(new QLabel(QString::fromUtf8(t), riepilogo), r, 0);
        gr->addWidget(l, r++, 1);
    }
    gr->setColumnStretch(1, 1);
    alto->addWidget(riepilogo, 1);
    v->addLayout(alto);

    // The lists are placed by FormResize.
    corpo_ = new QWidget(this);
    // The stretch gives the lists the height the two groups above do not use. The body has no
    // layout of its own; a widget added to it stays where it was created until FormResize places
    // it.
    v->addWidget(corpo_, 1);
    Caption1 = new QLabel(QStringLiteral("1. Colli usciti che risultano in inventario"), corpo_);
    Caption2 = new QLabel(QStringLiteral("2. Colli liberi che non risultano in inventario"), corpo_);
    Caption3 = new QLabel(QStringLiteral("3. Colli di ANASERMAG che non risultano in nessun documento"), corpo_);
    Caption4 = new QLabel(QStringLiteral("4. Colli che non risultano in nessun documento ma movimentati in ANASERMAG"), corpo_);
    ZynGrid1 = new TZynGrid(corpo_);
    ZynGrid1->setObjectName(QStringLiteral("ZynGrid1"));
    ZynGrid2 = new TZynGrid(corpo_);
    ZynGrid2->setObjectName(QStringLiteral("ZynGrid2"));
    ButtonSwap = new QPushButton(QStringLiteral("Esegui Swap"), corpo_);
    ButtonSwap->setObjectName(QStringLiteral("ButtonSwap"));
    ButtonTogliPresente = new QPushButton(QStringLiteral("Togli Presente"), corpo_);
    ButtonTogliPresente->setObjectName(QStringLiteral("ButtonTogliPresente"));
    // The swap button takes its width from the text of the other button, so both form an even
    // column. LarghezzeInventario later receives this width, so a longer caption narrows the
    // lists.
    ButtonSwap->resize(ButtonTogliPresente->sizeHint().width() + 10, 28);
    ButtonTogliPresente->resize(ButtonSwap->size());
    // The views borrow these models, since setModel takes no ownership. The form holds them and
    // the destructor must detach them.
    modello3_ = std::make_unique<plat::DatasetModel>(&QueryInt3);
    modello4_ = std::make_unique<plat::DatasetModel>(&QueryInt4);
    auto sola = [this](const char* nome, plat::DatasetModel* m) {
        auto* g = new QTableView(corpo_);
        g->setObjectName(QString::fromLatin1(nome));
        g->setModel(m);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->setDefaultSectionSize(20);
        return g;
    };
    GridInt3 = sola("GridInt3", modello3_.get());
    GridInt4 = sola("GridInt4", modello4_.get());
    for (QTableView* g : {GridInt3, GridInt4}) plat::ColonneAdattateAlleRighe(g);

    connect(ButtonVerifica, &QPushButton::clicked, this, plat::guarded([this] { ButtonVerificaClick(); }, this));
    connect(ButtonSwap, &QPushButton::clicked, this, plat::guarded([this] { ButtonSwapClick(); }, this));
    connect(ButtonTogliPresente, &QPushButton::clicked, this, plat::guarded([this] { ButtonTogliPresenteClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    ComandiScrittura({ButtonSwap, ButtonTogliPresente});

    // The window's own documents data module, on the same context.
    moduloDocumenti_ = std::make_unique<TDataModuleLert>(DataModule()->SlotContesto);
    TTabXForm& c = *Contesto();
    // All four queries read in the main transaction, the one the counts use too, so the totals and
    // the lists of a check describe the same state of the data.
    for (plat::Query* q : {&QueryAux1, &QueryAux2, &QueryInt3, &QueryInt4}) {
        q->setDatabase(&c.IBDatabase1);
        q->setTransaction(&c.IBTransaction1);
    }
    // The grids receive addresses inside statementi_ and no copies. A check assigns new contents
    // to that same object, so the addresses stay valid and the next open finds the new text.
    // Replacing the member by something reallocated would break this.
    impostaGriglia(ZynGrid1, kSituazioneLista1, QStringLiteral("RIGHEDDTCAR"), QueryAux1, &statementi_.Lista1,
                   &statementi_.Parametri);
    impostaGriglia(ZynGrid2, kSituazioneLista2, QStringLiteral("ANASERMAG"), QueryAux2, &statementi_.Lista2,
                   &statementi_.Parametri);
    // The statement is fetched at each open, which is why statementi_ must be filled before the
    // query is opened.
    QueryInt3.beforeOpen = [this](plat::Dataset&) {
        ImpostaIstruzione(QueryInt3, statementi_.Lista3, statementi_.ParametriRegistro);
    };
    QueryInt4.beforeOpen = [this](plat::Dataset&) {
        ImpostaIstruzione(QueryInt4, statementi_.Lista4, statementi_.ParametriRegistro);
    };
    resize(1198, 865);
}

TInventarioKelvForm::~TInventarioKelvForm()
{
    // The child widgets are deleted by the QWidget base destructor, after this class's members are
    // gone. Grids and views therefore have to let go of queries and models here, or they would
    // outlive what they display.
    ZynGrid1->SetSorgenteDati(nullptr);
    ZynGrid2->SetSorgenteDati(nullptr);
    GridInt3->setModel(nullptr);
    GridInt4->setModel(nullptr);
    for (plat::Query* q : {&QueryAux1, &QueryAux2, &QueryInt3, &QueryInt4}) q->close();
}

// Ties a grid to its query. Both pointers are kept by the beforeOpen hook, so the pointed text and
// values must live as long as the query can be opened.
void TInventarioKelvForm::impostaGriglia(TZynGrid* g, int situazione, const QString& tabella, plat::Query& q,
                                         const QString* sql, const ParametriSql* parametri)
{
    TTabXForm& c = *Contesto();
    g->CodiceProgetto = kProgettoStrumenti;
    g->SetSituazione(situazione);
    g->Utente = c.GetNumUser();
    g->TabellaPiccola = true;
    g->NomeTabella = tabella;
    g->DirectoryBin = c.CaricaParametro(QStringLiteral("BinDir")).trimmed();
    g->Ditta = c.Ditta;
    g->OnInizioRicerca = [](TZynGrid& z) { z.setProperty("Tag", 1); };
    g->OnFineRicerca = [](TZynGrid& z) { z.setProperty("Tag", 0); };
    q.beforeOpen = [g, &q, sql, parametri](plat::Dataset&) {
        // An open made while the grid is searching keeps the statement already in the query;
        // setting it here would put the check's plain list in its place.
        if (g->RicercaInCorso()) return;
        ImpostaIstruzione(q, *sql, usati(*sql, *parametri));
        // The grid is given the same text as the query, renewed at each ordinary open, so that it
        // does not start from an earlier check's article or size.
        g->SQLIniziale = QStringList{*sql};
    };
    g->SetSorgenteDati(&q);
}

// Closing the queries does more than empty the lists: both writing handlers test active() and
// refuse to work until a check has opened them again. statementi_ keeps its last contents.
void TInventarioKelvForm::svuotaRisultati()
{
    for (QLabel* l : {LabelColliInventario, LabelColliFlag, LabelColliNonUsciti, LabelCongruenzaTotali, LabelCongruenzaBarcode})
        l->clear();
    for (plat::Query* q : {&QueryAux1, &QueryAux2, &QueryInt3, &QueryInt4}) q->close();
}

void TInventarioKelvForm::ButtonVerificaClick()
{
    LabelElaborazione->setText(QStringLiteral("Avvio Verifica"));
    // The check runs in the interface thread, so the label would not be painted before the end
    // without this call. User input is excluded to prevent a second click from starting another
    // check inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A check refused or failed shows no earlier check's lists beside its
    // empty counts.
    svuotaRisultati();
    if (EditCodiceArticolo->text().isEmpty())
        Informazione(QStringLiteral("Devi inserire un codice articolo!"));
    else if (EditIDDoc->text().trimmed().isEmpty())
        Informazione(QStringLiteral("Devi inserire un ID di un documento di carico!"));
    else {
        // A count or an open can fail when some labels and lists are already filled. They are
        // emptied before the message, so that half a check is never left on display.
        try {
            VerificaInventario();
        } catch (const std::exception& e) {
            svuotaRisultati();
            Errore(QString::fromUtf8(e.what()));
        }
    }
    LabelElaborazione->setText(QStringLiteral("Verifica completata"));
}

// Expects the caller to have cleared the old results: the early return on a bad ID shows only its
// message and leaves labels and lists as they are.
void TInventarioKelvForm::VerificaInventario()
{
    bool intero = false;
    // The flag tells a real 0 from text that does not convert. " 1500 " becomes 1500, while
    // "15.5", "12a" and a number beyond 64 bits are refused.
    const qint64 id = EditIDDoc->text().trimmed().toLongLong(&intero);
    if (!intero) {
        Informazione(QStringLiteral("L'ID del documento di carico deve essere un numero intero"));
        return;
    }
    // This has to precede every open below, because the hooks and the grids read their statements
    // from this member.
    statementi_ = StatementiInventario(EditCodiceArticolo->text(), EditEstensione->text(), id);
    TTabXForm& c = *Contesto();
    // The main transaction is a snapshot: a check reads what is committed
    // now (by the swap, by other users), the window keeps nothing pending.
    for (plat::Query* q : {&QueryAux1, &QueryAux2, &QueryInt3, &QueryInt4}) q->close();
    // The queries were closed just before because a restart ends the transaction they read in.
    // When none is running, as may happen on a first check, it is simply started.
    if (c.IBTransaction1.inTransaction())
        c.IBTransaction1.restart();
    else
        c.IBTransaction1.start();
    // The parameters are filtered per statement: only ColliInventario names N, and the two
    // register counts must not receive it. A result without rows counts as 0.
    auto conta = [&](const QString& sql, const ParametriSql& p) {
        const auto righe = LeggiRighe(c.IBDatabase1, c.IBTransaction1, sql, usati(sql, p));
        return righe.empty() ? qint64(0) : righe[0][0].toLongLong();
    };
    const qint64 inventario = conta(statementi_.ColliInventario, statementi_.Parametri);
    const qint64 flag = conta(statementi_.ColliFlag, statementi_.Parametri);
    const qint64 nonUsciti = conta(statementi_.ColliNonUsciti, statementi_.Parametri);
    LabelColliInventario->setText(QString::number(inventario));
    LabelColliFlag->setText(QString::number(flag));
    LabelColliNonUsciti->setText(QString::number(nonUsciti));
    // All three totals must agree. 12, 12 and 11 give NO, even though the document and the flag
    // match.
    LabelCongruenzaTotali->setText(inventario == flag && flag == nonUsciti ? QStringLiteral("SI") : QStringLiteral("NO"));
    for (plat::Query* q : {&QueryAux1, &QueryAux2, &QueryInt3, &QueryInt4}) {
        q->close();
        q->open();
    }
    // Equal totals do not prove equal serials: ten counted and ten in the register may still
    // differ in one barcode, which then appears in both lists 1 and 2. Lists 3 and 4 do not look
    // at the counted document and have no say here.
    LabelCongruenzaBarcode->setText(QueryAux1.isEmpty() && QueryAux2.isEmpty() ? QStringLiteral("SI") : QStringLiteral("NO"));
}

void TInventarioKelvForm::ButtonSwapClick()
{
    // Asked again in the handler and before any other step, so the permission does not depend on
    // the state of the button alone.
    if (!ModificaConsentita()) return;
    // The swap needs a current row on each side: a counted serial that the register holds as gone,
    // and a free one that was not counted.
    if (!QueryAux1.active() || !QueryAux2.active() || QueryAux1.isEmpty() || QueryAux2.isEmpty()) {
        Errore(QStringLiteral("Non puoi effetuare operazioni di swap perchè 1 e/o 2 non hanno record"));
        return;
    }
    // The three values are copied out now, since the check at the end closes and reopens both
    // queries.
    const QString nota = QueryAux1.fieldByName(QStringLiteral("RIFIDDOCUSCITA")).asString();
    const QString uscito = QueryAux1.fieldByName(QStringLiteral("CODICEBARCODE")).asString();
    const QString libero = QueryAux2.fieldByName(QStringLiteral("CODICEBARCODE")).asString();
    // The counted serial stands on the outgoing note's row: the free one
    // takes its place there.
    if (!moduloDocumenti_->SwapSerialiDDT(nota, uscito, libero)) return;
    Avviso(QStringLiteral("Swap eseguito Correttamente"));
    // Runs the full check again, which renews the transaction and so sees the swap. It reads the
    // edit fields afresh: if they were changed since the last check, the new values apply.
    ButtonVerificaClick();
}

void TInventarioKelvForm::ButtonTogliPresenteClick()
{
    if (!ModificaConsentita()) return;
    if (!QueryAux2.active() || QueryAux2.isEmpty()) {
        Avviso(QStringLiteral("Selezionare un seriale"));
        return;
    }
    const plat::Field& presente = QueryAux2.fieldByName(QStringLiteral("PRESENTE"));
    // Lista2 also takes serials that merely lack an outgoing document, so the selected row can
    // have a flag of 0 or null. In that case there is nothing to clear.
    if (presente.isNull() || presente.asInt64() != 1) {
        Avviso(QStringLiteral("Il seriale selezionato non risulta essere presente"));
        return;
    }
    // Serial and position are taken before the query is closed. The field reference above belongs
    // to that query and must not be used after the close.
    const QString seriale = QueryAux2.fieldByName(QStringLiteral("CODICEBARCODE")).asString();
    const int posizione = QueryAux2.recNo();
    TTabXForm& c = *Contesto();
    // The "+ 0" turns the sort key into an expression, which keeps the database from walking the
    // index on ID to get the order. With the serial on notes 40 and 55, the answer is 40.
    const auto nota = LeggiRighe(c.IBDatabase1, c.IBTransaction1,
                                 // From the serial's rows to their notes: the
                                 // notes walked in ID order would each be
                                 // searched for the serial.
                                 QStringLiteral("SELECT FIRST 1 D.ID FROM RIGHEDDT R JOIN DDT D ON D.ID = R.CODICEDOCUMENTO "
                                                "WHERE R.SERIALE = :S ORDER BY D.ID + 0"),
                                 {{QStringLiteral("S"), seriale}});
    // Without a note the ID stays empty and the question is still asked, with nothing after "ID:
    // ".
    const QString id = nota.empty() ? QString() : testo(nota[0][0]);
    // No is the preset answer, so a hasty Enter leaves the flag untouched.
    if (!Conferma(QStringLiteral("Il seriale risulta uscito con il documento ID: ") + id +
                  QStringLiteral("\nTogliere il flag PRESENTE?"), TPredefinito::No))
        return;
    try {
        // A failed statement lands in "Errore.sql" of the user's own folder.
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1);
        ambito.Esegui(QStringLiteral("UPDATE ANASERMAG SET PRESENTE = 0 WHERE CODICEBARCODE = :S"),
                      {{QStringLiteral("S"), seriale}});
        // This is the scope's own Conferma, unlike the question of the same name above. It is
        // reached only when the update has not thrown; otherwise the handler shows a fixed message
        // and leaves the list alone.
        ambito.Conferma();
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore durante il settaggio del flag presente"));
        return;
    }
    // Reopening runs Lista2 again. The serial disappears if it has an outgoing document; without
    // one it stays, because the missing RIFIDDOCUSCITA alone is enough for that list.
    QueryAux2.close();
    QueryAux2.open();
    // The selection returns to the same place, or to the last row if the list became shorter:
    // position 4 with four rows left gives min(4, 3) = 3. The test for an empty list keeps the
    // bound from becoming -1.
    if (!QueryAux2.isEmpty()) QueryAux2.moveTo(std::min(posizione, QueryAux2.recordCount() - 1));
    Informazione(QStringLiteral("Operazione effettuata"));
}

// Places the four lists in two rows around the button column. Widths derive from the whole window,
// while positions are relative to corpo_, so the free space at the right also has to absorb the
// layout's margins.
void TInventarioKelvForm::FormResize()
{
    const TLarghezzeInventario l = LarghezzeInventario(width(), ButtonSwap->width());
    const int h = corpo_->height(), didascalia = 18, meta = h / 2;
    // With a body 600 high, the half is 300 and a list gets 300 - 18 - 6 = 276. The upper list
    // ends at 294 and the lower caption starts at 300. Below a height of 128 the floor of 40
    // applies.
    const int altezzaLista = std::max(40, meta - didascalia - 6);
    Caption1->setGeometry(0, 0, l.Lista, didascalia);
    ZynGrid1->setGeometry(0, didascalia, l.Lista, altezzaLista);
    Caption3->setGeometry(0, meta, l.Lista, didascalia);
    GridInt3->setGeometry(0, meta + didascalia, l.Lista, altezzaLista);
    ButtonSwap->move(l.SinistraSwap, didascalia + 20);
    // With the button height of 28 set in the constructor, the two buttons stand at 38 and 76.
    ButtonTogliPresente->move(l.SinistraSwap, didascalia + 20 + ButtonSwap->height() + 10);
    Caption2->setGeometry(l.SinistraDestra, 0, l.Lista, didascalia);
    ZynGrid2->setGeometry(l.SinistraDestra, didascalia, l.Lista, altezzaLista);
    Caption4->setGeometry(l.SinistraDestra, meta, l.Lista, didascalia);
    GridInt4->setGeometry(l.SinistraDestra, meta + didascalia, l.Lista, altezzaLista);
}

void TInventarioKelvForm::resizeEvent(QResizeEvent* e)
{
    TFinestraStrumento::resizeEvent(e);
    // The body has its new height once the layout ran.
    if (layout()) layout()->activate();
    // Must come last: it reads the height of corpo_, which would still be the old one before the
    // layout is activated.
    FormResize();
}

void TInventarioKelvForm::onClose(plat::CloseAction& action)
{
    // A window the host opened goes with its context: its documents data
    // module first.
    if (ApertaDaHost) moduloDocumenti_.reset();
    // After the reset above the pointer is null and ButtonSwapClick, which uses it unchecked, must
    // not run again on this window.
    TFinestraStrumento::onClose(action);
}

TFinestraModulo* CreaInventarioKelvForm(TDataModuleBase** slot, const TStrumentoCliente& s)
{
    return new TInventarioKelvForm(slot, s);
}

} // namespace warf
