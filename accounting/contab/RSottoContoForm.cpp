/*
 * Lets the user pick one row of PCONTI with TIPO 3 from a filtered grid and gives its code back.
 * The filters are read when the query opens: ButtonAttivaSelClick closes and reopens it, and the
 * beforeOpen hook has preparaIstruzione rebuild the statement. PreparaGrigliaPConti installs that
 * hook and the one that saves the grid's layout on closing; a flag shared with the grid silences
 * both during the grid's own search. RicercaSottoConto runs the form modally and reads the code
 * while the form still exists.
 */
#include "accounting/contab/RSottoContoForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The first goes to the grid's SetSituazione, the second to the loading and saving of the form's
// position, which must use the same number to find each other's data.
constexpr int kSituazioneGriglia = 46, kSituazioneForm = 45;

QString conAccento(QString t) { return t.replace(QLatin1Char('\''), QStringLiteral("´")); }

} // namespace

TRSottoContoForm::TRSottoContoForm(QWidget* owner, TDataModuleContabF* moduloContabile)
    : plat::Form(owner), ModuloContabile(moduloContabile)
{
    TTabXForm* ctx = ModuloContabile->Contesto();
    setCaption(QStringLiteral("Ricerche sottoconti - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/RENDIXO.ICO"));
    resize(760, 520);

    auto* l = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    // The edit and button parameters are references to the members, which are assigned here. The
    // click handler copies the edit's pointer, because the reference ends with the call.
    auto riga = [&](int r, const QString& testo, QLineEdit*& edit, int lunghezza, QPushButton*& pulsante) {
        pulsante = new QPushButton(testo, this);
        edit = new QLineEdit(this);
        edit->setMaxLength(lunghezza);
        filtri->addWidget(pulsante, r, 0);
        filtri->addWidget(edit, r, 1);
        connect(pulsante, &QPushButton::clicked, edit, [edit] { edit->setFocus(); });
        edit->installEventFilter(this);
    };
    riga(0, QStringLiteral("Codice"), EditCodice, 11, ButtonCodice);
    riga(1, QStringLiteral("Mastro"), EditMastro, 2, ButtonMastro);
    riga(2, QStringLiteral("Conto"), EditConto, 3, ButtonConto);
    riga(3, QStringLiteral("Sottoconto"), EditSottoconto, 4, ButtonSottoconto);
    riga(4, QStringLiteral("Descrizione"), EditDescrizione, 30, ButtonDescrizione);

    SourcePConti.setDataSet(&QueryPConti);
    SourcePConti.setAutoEdit(false);
    auto campo = [&](int r, const QString& nome, plat::DBEdit*& edit) {
        edit = new plat::DBEdit(this);
        edit->setDataSource(&SourcePConti);
        edit->setDataField(nome);
        edit->setReadOnly(true);
        filtri->addWidget(edit, r, 2);
    };
    campo(0, QStringLiteral("CODICE"), EditCodice2);
    campo(1, QStringLiteral("MASTRO"), EditMastro2);
    campo(2, QStringLiteral("CONTO"), EditConto2);
    campo(3, QStringLiteral("SOTTOCONTO"), EditSottoconto2);
    campo(4, QStringLiteral("DESCRIZIONE"), EditDescrizione2);
    EditNatura = new plat::DBEdit(this);
    EditNatura->setDataSource(&SourcePConti);
    EditNatura->setDataField(QStringLiteral("NATURA"));
    EditNatura->setReadOnly(true);
    StaticNatura = new QLabel(this);
    filtri->addWidget(new QLabel(QStringLiteral("Natura"), this), 5, 0);
    filtri->addWidget(EditNatura, 5, 1);
    filtri->addWidget(StaticNatura, 5, 2);
    auto* comandi = new QVBoxLayout;
    ButtonAttivaSel = new QPushButton(QStringLiteral("Attiva &Selez."), this);
    ButtonAnnullaSel = new QPushButton(QStringLiteral("&Annulla Selez."), this);
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    for (QPushButton* b : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi}) comandi->addWidget(b);
    comandi->addStretch();
    auto* alto = new QHBoxLayout;
    alto->addLayout(filtri, 1);
    alto->addLayout(comandi);
    l->addLayout(alto);
    GridPConti = new TZynGrid(this);
    l->addWidget(GridPConti, 1);

    // Handlers that run queries go through runGuarded, since Qt does not support exceptions
    // leaving a slot.
    connect(ButtonAttivaSel, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonAttivaSelClick(); }); });
    connect(ButtonAnnullaSel, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonAnnullaSelClick(); }); });
    connect(ButtonRitorna, &QPushButton::clicked, this, [this] { ButtonRitornaClick(); });
    // Needs no click handler: the form ends with mrCancel, and RicercaSottoConto then leaves the
    // code empty.
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    connect(EditCodice, &QLineEdit::editingFinished, this, [this] { plat::runGuarded([this] { CompletaConto(); }); });
    connect(&SourcePConti, &plat::DataSource::dataChanged, this, [this](int) { mostraNatura(); });
    connect(&SourcePConti, &plat::DataSource::scrolled, this, [this] { mostraNatura(); });

    // Must come before the opening: it gives the query its database, its transaction and the hook
    // that writes its statement.
    PreparaGrigliaPConti(GridPConti, QueryPConti, ModuloContabile, ctx, kSituazioneGriglia, ricercaGriglia_,
                         [this] { preparaIstruzione(); });
    // The transaction belongs to the context and may already be running; the form starts it if
    // needed and does not end it.
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
    QueryPConti.open();
    CaricaPosizioneForm(this, ctx->GetNumUser(), kSituazioneForm, ModuloContabile->CodiceProgetto, ctx->IBDatabase1);
    mostraNatura();
}

TRSottoContoForm::~TRSottoContoForm()
{
    // The grid is a child widget, deleted by the base class after the query member is gone, so it
    // must let go of the query here. The hook is removed next, or the closing would ask the
    // detached grid to save its layout.
    GridPConti->SetSorgenteDati(nullptr);
    QueryPConti.beforeClose = nullptr;
    QueryPConti.close();
}

void TRSottoContoForm::preparaIstruzione()
{
    QString sql = QStringLiteral("SELECT * FROM PCONTI WHERE TIPO = 3");
    QueryPConti.clearParams();
    // The values wait here until the statement is complete, since the parameters are set after
    // setSql.
    std::vector<std::pair<QString, QString>> valori;
    auto contiene = [&](QLineEdit* e, const char* colonna, const char* parametro) {
        if (e->text().isEmpty()) return;
        // Typing 01 in Mastro adds AND MASTRO CONTAINING :FMASTRO with 01 as its value. CONTAINING
        // matches anywhere in the column, so 1 finds 10 and 21 as well. The typed text travels as
        // a parameter and never enters the statement.
        sql += QStringLiteral(" AND ") + QLatin1String(colonna) + QStringLiteral(" CONTAINING :") + QLatin1String(parametro);
        valori.emplace_back(QLatin1String(parametro), conAccento(e->text()));
    };
    contiene(EditCodice, "CODICE", "FCODICE");
    contiene(EditMastro, "MASTRO", "FMASTRO");
    contiene(EditConto, "CONTO", "FCONTO");
    contiene(EditSottoconto, "SOTTOCONTO", "FSOTTOCONTO");
    const QString d = EditDescrizione->text();
    if (!d.isEmpty()) {
        // Descriptions stored with the quote or with its accent are both found.
        if (d.contains(QLatin1Char('\''))) {
            // The brackets hold the OR inside the chain of ANDs; without them a row matching the
            // second spelling would pass whatever its TIPO and code. For dell'acqua, FDESCR
            // carries the quote and FDESCR2 the accent.
            sql += QStringLiteral(" AND (DESCRIZIONE CONTAINING :FDESCR OR DESCRIZIONE CONTAINING :FDESCR2)");
            valori.emplace_back(QStringLiteral("FDESCR2"), conAccento(d));
        } else {
            sql += QStringLiteral(" AND DESCRIZIONE CONTAINING :FDESCR");
        }
        valori.emplace_back(QStringLiteral("FDESCR"), d);
    }
    QueryPConti.setSql(sql);
    for (const auto& [n, v] : valori) QueryPConti.setParam(n, v);
    // Runs at each opening outside the grid's search, so the layout saved by the preceding close
    // is loaded again with the new statement.
    GridPConti->SQLIniziale = QStringList{sql};
    GridPConti->CaricaAspettoGriglia();
}

void TRSottoContoForm::mostraNatura()
{
    QString t;
    // A closed or empty list has no current row to read, and the label is then blanked.
    if (QueryPConti.active() && !QueryPConti.isEmpty())
        TDataModuleContabF::DecodificaNatConto(QueryPConti.fieldByName(QStringLiteral("NATURA")).asString(), t);
    StaticNatura->setText(t);
}

void TRSottoContoForm::ButtonAttivaSelClick()
{
    // Closing saves the grid's layout and reopening reads the filters again, both through the
    // hooks; changing an edit alone does not alter the list.
    QueryPConti.close();
    QueryPConti.open();
    mostraNatura();
}

void TRSottoContoForm::ButtonAnnullaSelClick()
{
    // Read before the filters are cleared, because reopening the query loses the current row.
    const QString codice = CodiceSelezionato();
    for (QLineEdit* e : {EditCodice, EditMastro, EditConto, EditSottoconto, EditDescrizione}) e->clear();
    ButtonAttivaSelClick();
    if (!codice.isEmpty()) RiposizionaSuCodice(codice);
}

void TRSottoContoForm::ButtonRitornaClick()
{
    // Refused here so that mrOk implies a current row, which RicercaSottoConto relies on when it
    // reads the code.
    if (!QueryPConti.active() || QueryPConti.isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessun sottoconto selezionato"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    setModalResult(plat::mrOk);
}

void TRSottoContoForm::CompletaConto()
{
    if (EditCodice->text().isEmpty()) return;
    QString codice = EditCodice->text(), descrizione;
    // DecodificaConto rewrites the local copy; when it fails the edit keeps the typed text, so
    // part of a code still works as a filter.
    if (ModuloContabile->DecodificaConto(codice, descrizione)) EditCodice->setText(codice);
}

bool TRSottoContoForm::RiposizionaSuCodice(const QString& codice)
{
    if (!QueryPConti.active()) return false;
    const bool trovato = QueryPConti.locate(QStringLiteral("CODICE"), codice);
    mostraNatura();
    return trovato;
}

QString TRSottoContoForm::CodiceSelezionato()
{
    if (!QueryPConti.active() || QueryPConti.isEmpty()) return QString();
    return QueryPConti.fieldByName(QStringLiteral("CODICE")).asString();
}

void TRSottoContoForm::onClose(plat::CloseAction& action)
{
    TTabXForm* ctx = ModuloContabile->Contesto();
    try {
        SalvaPosizioneForm(this, ctx->GetNumUser(), kSituazioneForm, ModuloContabile->CodiceProgetto, ctx->IBDatabase1);
    } catch (...) {
        // The position is a convenience: a failure to keep it loses nothing.
    }
}

bool TRSottoContoForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            plat::runGuarded([&] {
                // The code is completed first so that the selection filters on its normalised
                // form.
                if (watched == EditCodice) CompletaConto();
                ButtonAttivaSelClick();
            });
            // The key stops here; passed on, it would make the edit emit editingFinished and run
            // CompletaConto again.
            return true;
        }
    }
    return plat::Form::eventFilter(watched, e);
}

void RicercaSottoConto(QWidget* owner, TDataModuleContabF* moduloContabile, const QString& inizio, QString& codice)
{
    codice.clear();
    TRSottoContoForm f(owner, moduloContabile);
    if (!inizio.isEmpty()) f.RiposizionaSuCodice(inizio);
    if (f.showModal() == plat::mrOk) codice = f.CodiceSelezionato();
}

void TDataModuleContabF::RicercaSottoConto(QWidget* owner, const QString& inizio, QString& codice)
{
    // The qualified name is needed: inside the class the member hides the free function of the
    // same name.
    warf::RicercaSottoConto(owner, this, inizio, codice);
}

void PreparaGrigliaPConti(TZynGrid* griglia, plat::Query& query, TDataModuleContabF* modulo, TTabXForm* ctx,
                          int situazione, bool& ricercaGriglia, std::function<void()> prepara)
{
    query.setDatabase(&ctx->IBDatabase1);
    query.setTransaction(&ctx->IBTransaction1);
    griglia->CodiceProgetto = modulo->CodiceProgetto;
    griglia->Utente = ctx->GetNumUser();
    griglia->SetSituazione(situazione);
    griglia->NomeTabella = QStringLiteral("PCONTI");
    griglia->TabellaPiccola = true;
    griglia->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    griglia->Ditta = ctx->Ditta;
    // The hooks hold the address of the caller's flag, the grid and the query, so these must live
    // as long as the hooks can run; prepara is copied into its hook.
    bool* inRicerca = &ricercaGriglia;
    griglia->OnInizioRicerca = [inRicerca](TZynGrid&) { *inRicerca = true; };
    griglia->OnFineRicerca = [inRicerca](TZynGrid&) { *inRicerca = false; };
    query.beforeOpen = [inRicerca, prepara](plat::Dataset&) {
        if (!*inRicerca) prepara();
    };
    query.beforeClose = [inRicerca, griglia, &query](plat::Dataset&) {
        if (!*inRicerca && query.active()) griglia->SalvaAspettoGriglia();
    };
    // Attached last, when the hooks and the grid's settings are in place.
    griglia->SetSorgenteDati(&query);
}

} // namespace warf
