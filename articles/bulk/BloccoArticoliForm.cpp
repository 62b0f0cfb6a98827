/*
 * Drives a window that filters the active articles by up to four classifications, previews them in
 * a grid and blocks the chosen combination. Inizializzazione reads which lists are linked, fills
 * them and opens the preview. After that a choice, made in a list or through the picker, goes
 * through ComboClassificazioneSelect, which keeps linked lists consistent and reopens the preview.
 * The current indexes of the lists are the filter's state: preview and updates take their values
 * from them through Descrizione and Codice. ButtonBloccaClick wants all four chosen, runs two
 * updates in one write scope and then refreshes lists and preview.
 */
#include "articles/bulk/BloccoArticoliForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "articles/bulk/Messaggi.h"
#include "articles/dialogs/RClassForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

using namespace massivi;

namespace {
constexpr int kSituazioneForm = 142;
constexpr int kSituazioneGriglia = 143;
// In SQL a comparison with NULL is not true, so STATUS <> 1 alone would drop the articles whose
// STATUS was never set. The outer brackets keep the OR together when further AND conditions are
// appended.
const QString kAttivi = QStringLiteral("(STATUS <> 1 OR STATUS IS NULL)");
} // namespace

TBloccoArticoliForm::TBloccoArticoliForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TBloccoArticoliForm"));
    resize(900, 560);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QStringLiteral("Classificazione %1").arg(i + 1), this);
        b->setObjectName(QStringLiteral("ButtonClassificazione%1").arg(i + 1));
        b->setAutoDefault(true);
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("ComboClassificazione%1").arg(i + 1));
        c->setMinimumWidth(300);
        ButtonClassificazione[size_t(i)] = b;
        ComboClassificazione[size_t(i)] = c;
        g->addWidget(b, i, 0);
        g->addWidget(c, i, 1);
        // The arrays count from 0 and the handlers from 1, hence i + 1: the button at index 2
        // calls ButtonClassificazioneClick(3).
        connect(b, &QPushButton::clicked, this, plat::guarded([this, i] { ButtonClassificazioneClick(i + 1); }, this));
        // QComboBox emits activated only for a choice made by the user, so clearing and refilling
        // a list from code does not set off the handler again.
        connect(c, &QComboBox::activated, this, plat::guarded([this, i] { ComboClassificazioneSelect(i + 1); }, this));
    }
    g->setColumnStretch(2, 1);
    auto* comandi = new QVBoxLayout;
    ButtonBlocca = new QPushButton(QStringLiteral("&Blocca"), this);
    ButtonBlocca->setObjectName(QStringLiteral("ButtonBlocca"));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    for (QPushButton* b : {ButtonBlocca, ButtonChiudi}) {
        b->setAutoDefault(true);
        comandi->addWidget(b);
    }
    comandi->addStretch(1);
    auto* alto = new QHBoxLayout;
    alto->addLayout(g, 1);
    alto->addLayout(comandi);
    v->addLayout(alto);
    GridAnteprima = new TZynGrid(this);
    GridAnteprima->setObjectName(QStringLiteral("GridAnteprima"));
    v->addWidget(GridAnteprima, 1);
    connect(ButtonBlocca, &QPushButton::clicked, this, plat::guarded([this] { ButtonBloccaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    ComandiScrittura({ButtonBlocca});
    Inizializzazione();
}

// The query is a member and is destroyed before the base class deletes the child widgets, so the
// grid has to let go of it here or it would be left with a dangling source.
TBloccoArticoliForm::~TBloccoArticoliForm() { GridAnteprima->SetSorgenteDati(nullptr); }

TDataModuleWarf* TBloccoArticoliForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TBloccoArticoliForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    ImpostaTitolo(QStringLiteral("Blocca articoli"));
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = kSituazioneForm;
    // These links must be read before the next loop, because collegataAlPadre() answers from them.
    // "CollegaClass1" sets index 0, which links list 2 to list 1.
    for (int i = 0; i < 3; ++i)
        Collegata[size_t(i)] = dm->ValoreTabX(QStringLiteral("CollegaClass%1").arg(i + 1), false).trimmed() == QLatin1String("1");
    for (int n = 1; n <= 4; ++n) {
        // A linked list stays empty until its parent has a choice; the others are loaded in full
        // at once.
        if (!collegataAlPadre(n))
            RiempiLista(n);
        else {
            ComboDescrCl[size_t(n - 1)] = ComboCodCl[size_t(n - 1)] = QStringList{QString()};
            ComboClassificazione[size_t(n - 1)]->clear();
            ComboClassificazione[size_t(n - 1)]->addItem(QString());
        }
        const QString titolo = dm->ValoreTabX(QStringLiteral("Classificazione%1").arg(n), false).trimmed();
        if (!titolo.isEmpty()) ButtonClassificazione[size_t(n - 1)]->setText(titolo);
    }
    QueryAnteprima.setDatabase(&ctx->IBDatabase1);
    QueryAnteprima.setTransaction(&ctx->IBTransaction1);
    GridAnteprima->CodiceProgetto = dm->CodiceProgetto;
    GridAnteprima->SetSituazione(kSituazioneGriglia);
    GridAnteprima->Utente = ctx->NumUtente;
    GridAnteprima->NomeTabella = QStringLiteral("ANAMAG");
    GridAnteprima->TabellaPiccola = true;
    GridAnteprima->Ditta = ctx->Ditta;
    GridAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAnteprima->SetSorgenteDati(&QueryAnteprima);
    ApriAnteprima();
}

// Item text, description and code are added in the same turn of the loop, and all three lists
// begin with an empty entry, so one index serves them all. The item text is padded for display,
// which is why callers look values up in the parallel lists instead of parsing it.
void TBloccoArticoliForm::RiempiLista(int n, const QString& codicePadre)
{
    const size_t i = size_t(n - 1);
    QComboBox* c = ComboClassificazione[i];
    c->clear();
    ComboDescrCl[i] = ComboCodCl[i] = QStringList{QString()};
    c->addItem(QString());
    TTabXForm* ctx = Contesto();
    QStringList condizioni;
    ParametriSql p;
    if (collegataAlPadre(n)) {
        condizioni << QStringLiteral("CODICECOLLEGAMENTO = :PADRE");
        p.push_back({QStringLiteral("PADRE"), codicePadre});
    }
    // List 4 leaves out the entries already marked as blocked. The NULL test is needed because NOT
    // LIKE on a NULL value is not true and would hide unmarked entries too.
    if (n == 4) condizioni << QStringLiteral("(DESCRIZIONE2 IS NULL OR NOT (DESCRIZIONE2 LIKE '%<BLOCCO>%'))");
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT CODICE, DESCRIZIONE, DESCRIZIONE1 FROM CLASSIFICAZIONE%1").arg(n) +
                          (condizioni.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "))) +
                          QStringLiteral(" ORDER BY DESCRIZIONE"),
                      p);
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString descr = s.field(1).isNull() ? QString() : s.field(1).asString();
        c->addItem(RiempiDestra(descr, 10) + QStringLiteral(" - ") + (s.field(2).isNull() ? QString() : s.field(2).asString()));
        ComboDescrCl[i] << descr;
        ComboCodCl[i] << s.field(0).asString();
    }
    s.close();
    c->setCurrentIndex(0);
}

QString TBloccoArticoliForm::Descrizione(int n) const
{
    // Index 0 is the empty entry and -1 means no current item; both give an empty string, as does
    // an index beyond the parallel list.
    const int k = ComboClassificazione[size_t(n - 1)]->currentIndex();
    return k > 0 && k < ComboDescrCl[size_t(n - 1)].size() ? ComboDescrCl[size_t(n - 1)][k] : QString();
}

QString TBloccoArticoliForm::Codice(int n) const
{
    const int k = ComboClassificazione[size_t(n - 1)]->currentIndex();
    return k > 0 && k < ComboCodCl[size_t(n - 1)].size() ? ComboCodCl[size_t(n - 1)][k] : QString();
}

void TBloccoArticoliForm::ComboClassificazioneSelect(int n)
{
    const bool scelta = ComboClassificazione[size_t(n - 1)]->currentIndex() > 0;
    // While a linked list has a choice, its parent is locked, so the parent cannot change under
    // it. With list 3 linked to list 2, choosing in list 3 disables button and list 2, and going
    // back to the empty entry enables them again.
    if (collegataAlPadre(n)) {
        ButtonClassificazione[size_t(n - 2)]->setEnabled(!scelta);
        ComboClassificazione[size_t(n - 2)]->setEnabled(!scelta);
    }
    // The list below follows this one: it is refilled with the children of the new code, or
    // emptied when the choice is removed. One level is enough, since a list further down can hold
    // a choice only while the one between is chosen and keeps its parent locked.
    if (n < 4 && collegataAlPadre(n + 1)) {
        if (scelta)
            RiempiLista(n + 1, Codice(n));
        else {
            ComboClassificazione[size_t(n)]->clear();
            ComboClassificazione[size_t(n)]->addItem(QString());
            ComboDescrCl[size_t(n)] = ComboCodCl[size_t(n)] = QStringList{QString()};
        }
    }
    ApriAnteprima();
}

void TBloccoArticoliForm::ButtonClassificazioneClick(int n)
{
    QComboBox* c = ComboClassificazione[size_t(n - 1)];
    if (!c->isEnabled()) return;
    c->setFocus();
    const bool collegata = collegataAlPadre(n);
    TRClassForm picker(this, DM(), QStringLiteral("CLASSIFICAZIONE%1").arg(n), collegata ? Codice(n - 1) : QString(),
                       collegata);
    if (picker.showModal() != plat::mrOk) return;
    const QString scelta = picker.QueryClass.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
    // The picker's record is matched to the list by description. One that the list does not offer
    // gives -1 and falls back to the empty entry.
    const int k = int(ComboDescrCl[size_t(n - 1)].indexOf(scelta));
    c->setCurrentIndex(k > 0 ? k : 0);
    // setCurrentIndex does not emit activated, so the handler is called by hand; without it
    // neither the linked lists nor the preview would follow the picker.
    ComboClassificazioneSelect(n);
}

void TBloccoArticoliForm::ApriAnteprima()
{
    QString sql = QStringLiteral("SELECT * FROM ANAMAG WHERE ID IS NOT NULL AND ") + kAttivi;
    ParametriSql p;
    for (int n = 1; n <= 4; ++n) {
        // A list without a choice adds no condition, so with nothing chosen the preview shows all
        // the active articles. Articles are matched on the classification's description, not on
        // its code.
        if (ComboClassificazione[size_t(n - 1)]->currentIndex() <= 0) continue;
        sql += QStringLiteral(" AND CLASSIFICAZIONE%1 = :C%1").arg(n);
        p.push_back({QStringLiteral("C%1").arg(n), ApiceAcuto(Descrizione(n))});
    }
    QueryAnteprima.close();
    Contesto()->IBTransaction1.startIfNeeded();
    ImpostaIstruzione(QueryAnteprima, sql, p);
    GridAnteprima->SQLIniziale = QStringList{sql};
    QueryAnteprima.open();
}

void TBloccoArticoliForm::ButtonBloccaClick()
{
    if (!ModificaConsentita()) return;
    // The update binds all four values, so a missing choice has to stop here; the first empty list
    // gets the focus.
    for (int n = 1; n <= 4; ++n)
        if (ComboClassificazione[size_t(n - 1)]->currentIndex() <= 0) {
            Avviso(QStringLiteral("Attenzione: è necessario indicare un valore per tutte e 4 le classificazioni"), this);
            ComboClassificazione[size_t(n - 1)]->setFocus();
            return;
        }
    if (!QueryAnteprima.active() || QueryAnteprima.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo trovato"), this);
        return;
    }
    if (!Conferma(QStringLiteral("Bloccare gli articoli selezionati e la variante?"), this)) return;
    TTabXForm* ctx = Contesto();
    // The preview reads through the same transaction that is handed to the write scope, so it is
    // closed first and reopened on both the success and the error path.
    QueryAnteprima.close();
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        ParametriSql p;
        for (int n = 1; n <= 4; ++n) p.push_back({QStringLiteral("C%1").arg(n), ApiceAcuto(Descrizione(n))});
        ambito.Esegui(QStringLiteral("UPDATE ANAMAG SET STATUS = 1 WHERE ") + kAttivi +
                          QStringLiteral(" AND CLASSIFICAZIONE1 = :C1 AND CLASSIFICAZIONE2 = :C2 AND CLASSIFICAZIONE3 = :C3 "
                                         "AND CLASSIFICAZIONE4 = :C4"),
                      p);
        ParametriSql p4{{QStringLiteral("D"), ApiceAcuto(Descrizione(4))}};
        QString sql4 = QStringLiteral("UPDATE CLASSIFICAZIONE4 SET DESCRIZIONE2 = '<BLOCCO>' WHERE DESCRIZIONE = :D");
        if (Collegata[2]) {
            // Descriptions may recur under different parents; when list 4 is linked, the parent's
            // code limits the mark to the entry that was chosen.
            sql4 += QStringLiteral(" AND CODICECOLLEGAMENTO = :PADRE");
            p4.push_back({QStringLiteral("PADRE"), Codice(3)});
        }
        ambito.Esegui(sql4, p4);
        // Confirmed once, after both updates, so articles and variant are blocked together.
        ambito.Conferma();
    } catch (const ErroreScrittura&) {
        ApriAnteprima();
        Errore(QStringLiteral("Errore interno durante il blocco degli articoli"), this);
        return;
    }
    ApriAnteprima();
    // The order matters when list 4 is linked: the call for 3 refills it without the blocked entry
    // and leaves it on the empty one, and the call for 4 then finds no choice and unlocks list 3.
    ComboClassificazioneSelect(3);
    ComboClassificazioneSelect(4);
    Avviso(QStringLiteral("Blocco effettuato"), this);
}

void TBloccoArticoliForm::ButtonChiudiClick() { close(); }

} // namespace warf
