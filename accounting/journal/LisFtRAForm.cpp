/*
 * Lists a supplier's rows of FATTRA that have no payment registration and lets the user pick one
 * with OK or a double click. The constructor opens the query, which stays open as long as the
 * object lives; the Ottieni methods read its current row, so a caller takes the values before
 * destroying the dialog. OK closes with mrOk on an empty list too, and EsistonoFatture tells
 * whether there is a row behind the answer.
 */
#include "accounting/journal/LisFtRAForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

// The register's invoices (one row per instalment) of the supplier that no
// registration with a payment causal matches by document date and number.
// A causal is stored as the text of its whole-number code.
const char* const kSqlFatture =
    "SELECT A.ID, A.DATAFATTURA, A.NUMEROFATTURA, A.FORNITORE, A.RATA, A.COMPENSI, A.IVA, A.RIMBORSI, "
    "A.TOTALEFATTURA, A.ALTRESOMMENONSOGG, A.PERCDAASSARITENUTA, A.IMPONIBILEIRPEF, A.PERCRITENUTA, "
    "A.IMPORTORITENUTA, A.COMPENSONETTO, "
    "COALESCE(A.TOTALEFATTURA, 0) - COALESCE(A.IMPORTORITENUTA, 0) - COALESCE(A.IMPORTOENASARCO, 0) "
    "AS IMPORTODAPAGARE, "
    "A.DATAPAGAMENTO, A.DATASCADENZAVERS, A.PERCENSARCO, A.IMPORTOENASARCO, A.SCADENZAENASARCO, A.GIRORITENUTA "
    "FROM FATTRA A WHERE A.FORNITORE = :FORNITORE AND NOT EXISTS (SELECT 1 FROM PNOTA P "
    "JOIN CAUSALI C ON CAST(C.CODICE AS VARCHAR(11)) = TRIM(LEADING '0' FROM TRIM(P.CAUSALE)) "
    "WHERE P.CODICEFORNITORE = A.FORNITORE AND P.DATADOCUMENTO = A.DATAFATTURA "
    "AND P.NDOCUMENTO = A.NUMEROFATTURA AND C.TIPOMOVIMENTO = 1) "
    "ORDER BY A.DATAFATTURA, A.NUMEROFATTURA";

// Columns shown with two decimals. The names are those of the SELECT above, including the computed
// IMPORTODAPAGARE; a name the query does not return is skipped when the formats are set.
constexpr const char* kImporti[] = {"COMPENSI", "IVA", "RIMBORSI", "TOTALEFATTURA", "ALTRESOMMENONSOGG",
                                    "PERCDAASSARITENUTA", "IMPONIBILEIRPEF", "PERCRITENUTA", "IMPORTORITENUTA",
                                    "COMPENSONETTO", "IMPORTODAPAGARE", "PERCENSARCO", "IMPORTOENASARCO"};

} // namespace

// The query is prepared and opened here, so EsistonoFatture can be asked before the dialog is
// shown.
TLisFtRAForm::TLisFtRAForm(QWidget* owner, const QString& fornitore, TDataModuleContabF** moduloContabile)
    : plat::Dialog(owner), ModuloContabile(moduloContabile), TabX((*moduloContabile)->TabX), fornitore_(fornitore)
{
    setObjectName(QStringLiteral("LisFtRAForm"));
    TTabXForm& ctx = **TabX;
    setCaption(QStringLiteral("Lista fatture cont ritenute d'acconto - Utente: ") + ctx.GetNomeUser() +
               QStringLiteral(" - Ditta: ") + ctx.Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/RENDIXO.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    setCentredOnScreen(true);

    auto* l = new QVBoxLayout(this);
    LabelTitolo = new QLabel(QStringLiteral("Selezionare la fattura da riportare nella registrazione:"), this);
    LabelSpiegazione = new QLabel(
        QStringLiteral("Lista delle fatture presenti nello scadenzario Fatture con Ritenuta D'Acconto che non hanno\r\n"
                       "un movimento di pagamento registrato in contabilità."),
        this);
    GridAntep = new TZynGrid(this);
    GridAntep->setObjectName(QStringLiteral("GridAntep"));
    GridAntep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAntep->TabellaPiccola = true;
    GridAntep->AbilitaRicerca = false;
    l->addWidget(LabelTitolo);
    l->addWidget(GridAntep, 1);
    l->addWidget(LabelSpiegazione);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    resize(820, 360);
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    // A double click on a row makes it current and closes like OK, so the Ottieni methods return
    // that row.
    connect(GridAntep, &QAbstractItemView::doubleClicked, this, [this] { setModalResult(plat::mrOk); });

    QueryAntep.setDatabase(&ctx.IBDatabase1);
    // The list reads on the context's shared transaction, not on a short one of its own, because
    // the rows are still read after the constructor has returned.
    QueryAntep.setTransaction(&ctx.IBTransaction1);
    // Must be set before open() below: the fields it formats are looked up when the query opens.
    QueryAntep.afterOpen = [](plat::Dataset& ds) {
        for (const char* c : kImporti)
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->displayText = [](const plat::Value& v) {
                    // A null amount stays blank, so it can be told from a real zero.
                    return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
                };
    };
    try {
        // The shared transaction may already be running for other work, in which case it is simply
        // joined.
        ctx.IBTransaction1.startIfNeeded();
        // The supplier is bound as a parameter. In the SQL the registration's causal loses its
        // leading zeros before the comparison, so a stored 007 matches the causal with code 7.
        ImpostaIstruzione(QueryAntep, QString::fromLatin1(kSqlFatture), {{QStringLiteral("FORNITORE"), fornitore_}});
        GridAntep->SetSorgenteDati(&QueryAntep);
        QueryAntep.open();
    } catch (const std::exception& e) {
        // The error stops here and does not leave the constructor: the dialog is still made, and
        // the Ottieni methods fall back to their empty values.
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), QString::fromUtf8(e.what())));
    }
}

TLisFtRAForm::~TLisFtRAForm()
{
    // The grid is a child widget, deleted by the base class after the member QueryAntep is gone,
    // so it must let go of the query first.
    GridAntep->SetSorgenteDati(nullptr);
    QueryAntep.close();
}

// The test in front of each Ottieni method: without it they would read a field of a closed query
// or of no row.
bool TLisFtRAForm::EsistonoFatture() const { return QueryAntep.active() && !QueryAntep.isEmpty(); }

QString TLisFtRAForm::OttieniId()
{
    if (!EsistonoFatture()) return {};
    return campo("ID").asString();
}

QDate TLisFtRAForm::OttieniDataFattura()
{
    if (!EsistonoFatture()) return {};
    return campo("DATAFATTURA").asDate();
}

QDate TLisFtRAForm::OttieniDataPagamento()
{
    if (!EsistonoFatture()) return {};
    return campo("DATAPAGAMENTO").asDate();
}

QString TLisFtRAForm::OttieniNumeroFattura()
{
    if (!EsistonoFatture()) return {};
    return campo("NUMEROFATTURA").asString();
}

// The amount is computed by the SQL as total less withholding less ENASARCO, nulls counting as 0:
// a total of 1220 with a withholding of 200 and a null ENASARCO gives 1020.
double TLisFtRAForm::OttieniImportoDaPagare()
{
    if (!EsistonoFatture()) return 0;
    return campo("IMPORTODAPAGARE").asFloat();
}

} // namespace warf
