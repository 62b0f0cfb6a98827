/*
 * Shows the LOGFEFORN rows in a filtered grid and hands back the ID of the chosen one. The filter
 * fields feed TestoQuery, which builds and binds the statement; ButtonAttivaSelezClick closes and
 * reopens the query around it, and the scroll handler copies the current row into the read-only
 * fields. The grid layout is loaded before the query opens and saved before it closes, except
 * while ricerca_ says the grid is searching. Filter texts and window position are restored by the
 * constructor and stored through canClose.
 */
#include "einvoicing/ricevute/RLogFEFornForm.h"

#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/siblings/SiblingLibrary.h"

#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace warf {

namespace {

// The window position is loaded and saved under the first number, while the grid receives the
// second. Loading and saving must use the same number, or the stored position is not found again.
constexpr int kSituazioneFinestra = 179;
constexpr int kSituazioneGriglia = 180;

// An empty text or an impossible date such as 31/02/2024 gives an invalid QDate, which TestoQuery
// takes as no filter.
QDate dataFiltro(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TRLogFEFornForm::TRLogFEFornForm(QWidget* owner, TDataModuleLert* dm) : plat::Dialog(owner), dm_(dm)
{
    TTabXForm* ctx = dm_->Contesto();
    setCaption(QStringLiteral("Ricerche documenti ricevuti - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx->Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFileInfo::exists(icona)) setWindowIcon(QIcon(icona));

    auto* griglia = new QGridLayout;
    // Each entry holds the label, the name under which the filter is remembered and the address of
    // the member to fill. The address is needed because the fields are created only in the loop
    // below.
    const struct { const char* etichetta; const char* parametro; QLineEdit** campo; } campi[] = {
        {"Data documento", "RLogFEForn_F_DataDocumento", &EditDataDocumento},
        {"Num. documento", "RLogFEForn_F_NDocumento", &EditNDocumento},
        {"Partita IVA", "RLogFEForn_F_PartitaIVA", &EditPartitaIVA},
        {"Codice Fiscale", "RLogFEForn_F_CodiceFiscale", &EditCodiceFiscale},
        {"Rag. Soc.", "RLogFEForn_F_RagSoc", &EditRagSoc},
        {"Rec. Time Inizio", "RLogFEForn_F_ReceptionTimeInizio", &EditReceptionTimeInizio},
        {"Rec. Time Fine", "RLogFEForn_F_ReceptionTimeFine", &EditReceptionTimeFine},
    };
    // Runs parallel to the table above by row index, so a new filter needs an entry in both. The
    // last is null because the end of the reception range has no value of its own to show: the row
    // above it already shows the reception time.
    QLineEdit** valori[] = {&DBEditDataDocumento, &DBEditNumeroDocumento, &DBEditPIVA, &DBEditCF,
                            &DBEditDenominazione, &DBEditReceptionTime, nullptr};
    int riga = 0;
    for (const auto& c : campi) {
        *c.campo = new QLineEdit(this);
        auto* b = new QPushButton(QString::fromUtf8(c.etichetta), this);
        b->setFlat(true);
        // The label buttons stay out of the Tab order, and a click on one moves the focus to its
        // field.
        b->setFocusPolicy(Qt::NoFocus);
        // The pointer is copied because the lambda outlives the loop and the local table that c
        // refers to.
        QLineEdit* campo = *c.campo;
        connect(b, &QPushButton::clicked, campo, [campo] { campo->setFocus(); });
        connect(campo, &QLineEdit::returnPressed, this, [this] { ButtonAttivaSelezClick(); });
        griglia->addWidget(b, riga, 0);
        griglia->addWidget(campo, riga, 1);
        if (valori[riga]) {
            *valori[riga] = new QLineEdit(this);
            (*valori[riga])->setReadOnly(true);
            griglia->addWidget(*valori[riga], riga, 2);
        }
        // This list drives the restoring, clearing and saving of the filters, so a field missing
        // from it would be neither remembered nor reset.
        filtri_.emplace_back(campo, QString::fromLatin1(c.parametro));
        ++riga;
    }
    ButtonAttivaSelez = new QPushButton(QStringLiteral("Attiva &Selez."), this);
    ButtonAnnullaSelez = new QPushButton(QStringLiteral("&Annulla Selez."), this);
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    auto* bottoni = new QHBoxLayout;
    for (QPushButton* b : {ButtonAttivaSelez, ButtonAnnullaSelez}) bottoni->addWidget(b);
    bottoni->addStretch();
    for (QPushButton* b : {ButtonRitorna, ButtonChiudi}) bottoni->addWidget(b);
    GridLogFEForn = new TZynGrid(this);
    auto* l = new QVBoxLayout(this);
    l->addLayout(griglia);
    l->addLayout(bottoni);
    l->addWidget(GridLogFEForn, 1);
    resize(1000, 640);

    connect(ButtonAttivaSelez, &QPushButton::clicked, this, [this] { ButtonAttivaSelezClick(); });
    connect(ButtonAnnullaSelez, &QPushButton::clicked, this, [this] { ButtonAnnullaSelezClick(); });
    connect(ButtonRitorna, &QPushButton::clicked, this, [this] { ButtonRitornaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });

    // The list, on the layout protocol of the module's grids.
    QueryLogFEForn.setDatabase(&ctx->IBDatabase1);
    QueryLogFEForn.setTransaction(&ctx->IBTransaction1);
    GridLogFEForn->CodiceProgetto = dm_->CodiceProgetto;
    GridLogFEForn->Utente = ctx->NumUtente;
    GridLogFEForn->SetSituazione(kSituazioneGriglia);
    GridLogFEForn->NomeTabella = QStringLiteral("LOGFEFORN");
    GridLogFEForn->TabellaPiccola = true;
    GridLogFEForn->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridLogFEForn->Ditta = ctx->Ditta;
    // Both query handlers below look at this flag: a reopening caused by the grid's own search
    // must neither rebuild the statement nor load or save the layout.
    GridLogFEForn->OnInizioRicerca = [this](TZynGrid&) { ricerca_ = true; };
    GridLogFEForn->OnFineRicerca = [this](TZynGrid&) { ricerca_ = false; };
    // Runs inside open() and builds the statement again, so an opening that does not come from the
    // button also uses the current filters. The grid gets the text line by line before its layout
    // is loaded.
    QueryLogFEForn.beforeOpen = [this](plat::Dataset&) {
        if (ricerca_) return;
        const QString sql = TestoQuery();
        GridLogFEForn->SQLIniziale = sql.split(QLatin1Char('\n'));
        GridLogFEForn->CaricaAspettoGriglia();
    };
    QueryLogFEForn.beforeClose = [this](plat::Dataset&) {
        // Not while the user resets the stored layout through the grid.
        if (!ricerca_ && QueryLogFEForn.active() && !GridLogFEForn->AspettoInModifica()) GridLogFEForn->SalvaAspettoGriglia();
    };
    QueryLogFEForn.afterScrollHandler = [this](plat::Dataset&) { mostraCorrente(); };
    GridLogFEForn->SetSorgenteDati(&QueryLogFEForn);

    // The remembered texts must be in the fields before the first selection, because TestoQuery
    // reads them from there.
    for (auto& [campo, parametro] : filtri_) campo->setText(ctx->ValoreTabX(parametro, true));
    ButtonAttivaSelezClick();
    CaricaPosizioneForm(this, ctx->NumUtente, kSituazioneFinestra, dm_->CodiceProgetto, ctx->IBDatabase1);
}

TRLogFEFornForm::~TRLogFEFornForm()
{
    // The query is a member and is destroyed before the base class deletes the child widgets, the
    // grid among them. Detaching the grid and clearing the handlers keeps a late close or scroll
    // from reaching objects that are being torn down.
    GridLogFEForn->SetSorgenteDati(nullptr);
    QueryLogFEForn.beforeOpen = nullptr;
    QueryLogFEForn.beforeClose = nullptr;
    QueryLogFEForn.afterScrollHandler = nullptr;
}

QString TRLogFEFornForm::TestoQuery()
{
    // The fixed WHERE lets each filter start with AND, whichever ones are filled in. With only the
    // number "12" typed, the text has three lines, the last being "AND NUMERODOCUMENTO CONTAINING
    // :F_NUMERO".
    QStringList condizioni{QStringLiteral("SELECT * FROM LOGFEFORN"), QStringLiteral("WHERE ID IS NOT NULL")};
    std::vector<std::pair<QString, QVariant>> parametri;
    const QDate dataDoc = dataFiltro(EditDataDocumento);
    if (dataDoc.isValid()) {
        condizioni << QStringLiteral("AND DATADOCUMENTO = :F_DATA");
        parametri.emplace_back(QStringLiteral("F_DATA"), dataDoc);
    }
    const struct { QLineEdit* campo; const char* colonna; const char* nome; } testi[] = {
        {EditNDocumento, "NUMERODOCUMENTO", "F_NUMERO"}, {EditPartitaIVA, "PIVAFORN", "F_PI"},
        {EditCodiceFiscale, "CFFORN", "F_CF"}, {EditRagSoc, "DENOMINAZIONEFORN", "F_RAGSOC"}};
    for (const auto& t : testi) {
        const QString v = t.campo->text().trimmed();
        if (v.isEmpty()) continue;
        // CONTAINING matches a part of the text without regard to case, so "12" also finds
        // "A/123". Only names from the table above enter the SQL text; what the user typed is
        // bound.
        condizioni << QStringLiteral("AND %1 CONTAINING :%2").arg(QLatin1String(t.colonna), QLatin1String(t.nome));
        parametri.emplace_back(QLatin1String(t.nome), ApiceAcuto(v));
    }
    // The reception date is the text's first ten characters, compared as
    // "yyyy-mm-dd": a text that is no date is simply not matched.
    const QDate inizio = dataFiltro(EditReceptionTimeInizio), fine = dataFiltro(EditReceptionTimeFine);
    if (inizio.isValid() || fine.isValid())
        condizioni << QStringLiteral("AND SUBSTRING(RECEPTION_TIME FROM 5 FOR 1) = '-' AND SUBSTRING(RECEPTION_TIME "
                                     "FROM 8 FOR 1) = '-' AND SUBSTRING(RECEPTION_TIME FROM 1 FOR 4) BETWEEN '0000' AND '9999'");
    if (inizio.isValid()) {
        condizioni << QStringLiteral("AND SUBSTRING(RECEPTION_TIME FROM 1 FOR 10) >= :F_RICINIZIO");
        parametri.emplace_back(QStringLiteral("F_RICINIZIO"), inizio.toString(QStringLiteral("yyyy-MM-dd")));
    }
    // Cutting the time off makes the end day count in full: "2024-03-31T18:40:00" becomes
    // "2024-03-31", which still passes a limit of 31/03/2024.
    if (fine.isValid()) {
        condizioni << QStringLiteral("AND SUBSTRING(RECEPTION_TIME FROM 1 FOR 10) <= :F_RICFINE");
        parametri.emplace_back(QStringLiteral("F_RICFINE"), fine.toString(QStringLiteral("yyyy-MM-dd")));
    }
    const QString sql = condizioni.join(QLatin1Char('\n'));
    // Besides returning the text, the method changes the query itself. The values are gathered
    // first and bound here because the statement is complete only now.
    QueryLogFEForn.setSql(sql);
    for (const auto& [nome, valore] : parametri) QueryLogFEForn.setParam(nome, valore);
    return sql;
}

void TRLogFEFornForm::ButtonAttivaSelezClick()
{
    // Closing first lets beforeClose save the layout of the old list, and the statement is then
    // replaced on a closed query. The final mostraCorrente blanks the read-only fields when no row
    // is found.
    QueryLogFEForn.close();
    TestoQuery();
    QueryLogFEForn.open();
    mostraCorrente();
}

void TRLogFEFornForm::ButtonAnnullaSelezClick()
{
    // Taken before the reload, which loses the current row. Without filters the list is wider, so
    // locate can normally put the user back on the same document.
    const QString id = IDLogSelezionato();
    for (auto& f : filtri_) f.first->clear();
    ButtonAttivaSelezClick();
    if (!id.isEmpty()) QueryLogFEForn.locate(QStringLiteral("ID"), id.toLongLong());
    mostraCorrente();
}

void TRLogFEFornForm::ButtonRitornaClick()
{
    // Without a row the dialog stays open, so a close through this button means that a row was
    // current.
    if (!QueryLogFEForn.active() || QueryLogFEForn.isEmpty()) {
        Avviso(QStringLiteral("Nessun documento selezionato"));
        return;
    }
    setModalResult(plat::mrOk);
}

QString TRLogFEFornForm::IDLogSelezionato() const
{
    // The cast only lets this const method call the query's accessors; it does not move the
    // current row.
    auto& q = const_cast<plat::Query&>(QueryLogFEForn);
    if (!q.active() || q.isEmpty()) return QString();
    return q.fieldByName(QStringLiteral("ID")).asString();
}

void TRLogFEFornForm::mostraCorrente()
{
    // Names and fields are paired by index, and the loop bound of 6 must follow both arrays.
    // Without rows the fields are blanked, so no value of an earlier list remains.
    const char* colonne[] = {"DATADOCUMENTO", "NUMERODOCUMENTO", "PIVAFORN", "CFFORN", "DENOMINAZIONEFORN", "RECEPTION_TIME"};
    QLineEdit* campi[] = {DBEditDataDocumento, DBEditNumeroDocumento, DBEditPIVA, DBEditCF, DBEditDenominazione,
                          DBEditReceptionTime};
    const bool righe = QueryLogFEForn.active() && !QueryLogFEForn.isEmpty();
    for (int i = 0; i < 6; ++i)
        campi[i]->setText(righe ? QueryLogFEForn.fieldByName(QLatin1String(colonne[i])).asString() : QString());
}

void TRLogFEFornForm::salvaTutto()
{
    // canClose may be asked more than once, and the flag lets only the first call write. The
    // layout has to be saved here because the destructor removes the beforeClose handler that
    // would otherwise do it.
    if (chiuso_) return;
    chiuso_ = true;
    TTabXForm* ctx = dm_->Contesto();
    if (QueryLogFEForn.active() && !ricerca_ && !GridLogFEForn->AspettoInModifica()) GridLogFEForn->SalvaAspettoGriglia();
    SalvaPosizioneForm(this, ctx->NumUtente, kSituazioneFinestra, dm_->CodiceProgetto, ctx->IBDatabase1);
    for (auto& [campo, parametro] : filtri_) ctx->SettaValoreTabX(parametro, campo->text(), true);
}

bool TRLogFEFornForm::canClose()
{
    // Closing is never refused; the hook serves to save the settings while the query and the
    // fields still exist.
    salvaTutto();
    return true;
}

void RegistraLogFEForn()
{
    RegistraApertura(FinestreFatture::RLogFEForn(), [](TRichiestaApertura& r) {
        // Without a module of the expected type the request returns untouched, and Scelto is not
        // set.
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) return;
        TRLogFEFornForm f(r.Padre, dm);
        if (f.showModal() == plat::mrOk) {
            r.Scelto = true;
            // The ID is read while the dialog object is still alive, since it comes from the open
            // query and not from a stored copy.
            r.Valori[QStringLiteral("IDLog")] = f.IDLogSelezionato();
        }
    });
}

} // namespace warf
