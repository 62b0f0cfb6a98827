/*
 * Edits one FORNRA row for the supplier handed to the constructor, which builds the boxes, has the
 * missing column added and then calls carica to fill them. From there the boxes hold the only copy
 * of the edited data: Memorizza parses them into a parameter list, has that list checked against
 * the table's columns and writes it with a single statement. The OK handler closes the dialog on
 * Memorizza's answer, while the other two handlers only change box text, so nothing they do
 * reaches the archive before OK. Reads use local read transactions; the write goes through the
 * context's shared IBTransaction1.
 */
#include "parties/ritenute/DaRitAccForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/Registro.h"
#include "parties/dm/NuovoCliFor.h"
#include "parties/pages/SostegniPagine.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

// A null data set, a column it lacks and a NULL value all come back as an empty text, so DaRiga
// can read each column without checking first.
QString testo(plat::Dataset* ds, const char* nome)
{
    plat::Field* f = ds ? ds->findField(QLatin1String(nome)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

// A box as a stored text: quotes become "´", empty is NULL.
QVariant testoRitenuta(const QLineEdit* e)
{
    // Only a truly empty box becomes NULL; a box holding just spaces is stored as those spaces.
    if (e->text().isEmpty()) return QVariant();
    // The replacement works on a copy, so the box keeps what was typed. One character takes the
    // place of one, so the text stays within the box's length limit.
    return QString(e->text()).replace(QLatin1Char('\''), QStringLiteral("´"));
}

} // namespace

TFornitoreRitenuta TFornitoreRitenuta::DaRiga(plat::Dataset* ds)
{
    TFornitoreRitenuta f;
    // A closed or empty data set has no current row to read, so the supplier is returned with all
    // its texts empty.
    if (!ds || !ds->active() || ds->isEmpty()) return f;
    f.Codice = testo(ds, "CODICE");
    f.RagSoc = testo(ds, "RAGSOC");
    f.DescrizioneSintetica = testo(ds, "DESCRIZIONESINTETICA");
    f.NaturaGiuridica = testo(ds, "NATURAGIURIDICA");
    f.PI = testo(ds, "PI");
    f.CF = testo(ds, "CF");
    f.Indirizzo = testo(ds, "INDIRIZZO");
    f.Cap = testo(ds, "CAP");
    f.Citta = testo(ds, "CITTA");
    f.Provincia = testo(ds, "PROVINCIA");
    return f;
}

// The context is reached through slotContesto at each ctx() call, and the first call comes within
// this constructor. Both the slot and the pointer in it must therefore be set before the dialog is
// created, and must stay valid while it is in use.
TDaRitAccForm::TDaRitAccForm(QWidget* owner, TTabXForm** slotContesto, const TFornitoreRitenuta& fornitore)
    : plat::Dialog(owner), Fornitore(fornitore), slot_(slotContesto)
{
    setObjectName(QStringLiteral("DaRitAccForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    TTabXForm* c = ctx();
    setCaption(QStringLiteral("Dati per ritenute d'acconto - Utente: ") + c->NomeUtente + QStringLiteral(" - Ditta: ") +
               c->Ditta);
    ImpostaIconaCliFor(*this, c->CartellaProgramma);

    // A length of 0 leaves Qt's default limit in place, as the read-only header boxes do. A
    // positive limit also cuts text set by code, not just typing, so it applies to what carica and
    // the copy button put in a box.
    auto casella = [this](int lunghezza, bool solaLettura = false) {
        auto* e = new QLineEdit(this);
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        e->setReadOnly(solaLettura);
        return e;
    };
    auto* testata = new QGridLayout;
    EditCodice = casella(0, true);
    EditRagSoc = casella(0, true);
    EditDescrizioneSintetica = casella(0, true);
    EditNaturaGiuridica = casella(0, true);
    EditPI = casella(0, true);
    EditCF = casella(0, true);
    const std::pair<const char*, QLineEdit*> intestazione[] = {
        {"Codice", EditCodice}, {"Rag.Soc.", EditRagSoc}, {"Desc.Sint.", EditDescrizioneSintetica},
        {"Nat.Giu.", EditNaturaGiuridica}, {"P.I.", EditPI}, {"C.F.", EditCF}};
    int i = 0;
    for (const auto& [d, e] : intestazione) {
        // Two caption and box pairs share a row. For example the fourth pair, i = 3, goes to row 1
        // with its label in column 2 and its box in column 3.
        testata->addWidget(new QLabel(QString::fromUtf8(d), this), i / 2, (i % 2) * 2);
        testata->addWidget(e, i / 2, (i % 2) * 2 + 1);
        // Without focus the header boxes drop out of the tab order, which then runs through the
        // editable boxes and the buttons.
        e->setFocusPolicy(Qt::NoFocus);
        ColoreSolaLettura(e);
        ++i;
    }
    EditCodice->setText(Fornitore.Codice);
    EditRagSoc->setText(Fornitore.RagSoc);
    EditDescrizioneSintetica->setText(Fornitore.DescrizioneSintetica);
    EditNaturaGiuridica->setText(Fornitore.NaturaGiuridica);
    EditPI->setText(Fornitore.PI);
    EditCF->setText(Fornitore.CF);

    EditDataNascita = casella(10);
    ComboSesso = new QComboBox(this);
    // The blank first item stands for no value: carica falls back to it and Memorizza stores it as
    // NULL.
    ComboSesso->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
    EditCittaNascita = casella(64);
    EditProvinciaNascita = casella(2);
    EditIndirizzoDomFisc = casella(64);
    EditCapDomFisc = casella(10);
    EditCittaDomFisc = casella(64);
    EditProvinciaDomFisc = casella(2);
    EditPercImponibile = casella(18);
    // Nine characters hold at most 999999999, which fits an int, so toInt in Memorizza cannot
    // overflow on typed digits.
    EditCausaleRitenuta = casella(9);

    auto* g = new QGridLayout;
    // The caption goes in the given column and the widget in the next, so calls with columns 0 and
    // 2 fill a four-column row.
    auto metti = [&](int r, int col, const QString& didascalia, QWidget* w) {
        g->addWidget(EtichettaPulsante(didascalia, w, this), r, col);
        g->addWidget(w, r, col + 1);
    };
    g->addWidget(new QLabel(QStringLiteral("Nascita:"), this), 0, 0);
    metti(1, 0, QStringLiteral("Data"), EditDataNascita);
    metti(1, 2, QStringLiteral("Sesso"), ComboSesso);
    metti(2, 0, QStringLiteral("Citta' "), EditCittaNascita);
    metti(2, 2, QStringLiteral("Prov."), EditProvinciaNascita);
    g->addWidget(new QLabel(QStringLiteral("Domicilio Fiscale:"), this), 3, 0);
    ButtonRiportaIntestazione = new QPushButton(QStringLiteral("Riporta intestazione base"), this);
    g->addWidget(ButtonRiportaIntestazione, 3, 1, 1, 3);
    metti(4, 0, QStringLiteral("Indirizzo"), EditIndirizzoDomFisc);
    metti(4, 2, QStringLiteral("CAP"), EditCapDomFisc);
    metti(5, 0, QStringLiteral("Citta'"), EditCittaDomFisc);
    metti(5, 2, QStringLiteral("Prov."), EditProvinciaDomFisc);
    metti(6, 0, QStringLiteral("% Imponibile"), EditPercImponibile);
    ButtonCausaleRitenuta = new QPushButton(QStringLiteral("Causale &Ritenuta"), this);
    g->addWidget(ButtonCausaleRitenuta, 6, 2);
    g->addWidget(EditCausaleRitenuta, 6, 3);

    // ButtonOk and ButtonCancel get their buttons here, so this call must stay ahead of the
    // connect that uses ButtonOk.
    QHBoxLayout* b = plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(testata);
    l->addLayout(g);
    l->addLayout(b);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonRiportaIntestazione, &QPushButton::clicked, this, [this] { ButtonRiportaIntestazioneClick(); });
    connect(ButtonCausaleRitenuta, &QPushButton::clicked, this, [this] { ButtonCausaleRitenutaClick(); });

    // The causal is a later column of FORNRA.
    if (!AggiungiCampoMancante(c->IBDatabase1, c->IBTransaction1, QStringLiteral("FORNRA"),
                               QStringLiteral("CAUSALERITENUTA"), QStringLiteral("INTEGER")))
        plat::messageDlg(QStringLiteral("Impossibile aggiungere il nuovo campo CAUSALERITENUTA"), plat::MsgType::Information,
                         plat::mbOK);
    // Reading comes last because it needs the boxes to exist and the causal column to have been
    // tried. It runs even when the column could not be added, since carica accepts a row without
    // it.
    carica();
}

// Fills the boxes by looking up each column by name in the result, so a column the table lacks
// leaves its box empty instead of failing the whole read. An error is shown and the dialog still
// opens, with the boxes filled as far as the read had got.
void TDaRitAccForm::carica()
{
    TTabXForm* c = ctx();
    try {
        TransazioneLettura tr(&c->IBDatabase1);
        plat::Statement s(&c->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT * FROM FORNRA WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), Fornitore.Codice);
        s.execQuery();
        // With no row yet for this supplier the boxes stay as the constructor left them, and the
        // first OK inserts the row.
        if (s.eof()) return;
        auto t = [&](const char* n) {
            const int i = s.fieldIndex(QLatin1String(n));
            if (i < 0) return QString();
            const plat::Value v = s.field(i);
            return v.isNull() ? QString() : v.asString();
        };
        const int iData = s.fieldIndex(QStringLiteral("DATADINASCITA"));
        if (iData >= 0 && !s.field(iData).isNull()) EditDataNascita->setText(plat::dateToStr(s.field(iData).asDate()));
        // findText gives -1 for a value that is not in the list, and max turns that into 0, the
        // blank item. The match is case-sensitive, so a stored "m" shows as blank and would be
        // saved back as NULL.
        ComboSesso->setCurrentIndex(std::max(0, ComboSesso->findText(t("SESSO"))));
        EditCittaNascita->setText(t("CITTADINASCITA"));
        EditProvinciaNascita->setText(t("PROVINCIADINASCITA"));
        EditIndirizzoDomFisc->setText(t("INDIRIZZODOMFISC"));
        EditCapDomFisc->setText(t("CAPDOMFISC"));
        EditCittaDomFisc->setText(t("CITTADOMFISC"));
        EditProvinciaDomFisc->setText(t("PROVINCIADOMFISC"));
        const int iPerc = s.fieldIndex(QStringLiteral("PERCIMPONIBILE"));
        if (iPerc >= 0 && !s.field(iPerc).isNull()) EditPercImponibile->setText(plat::floatToStr(s.field(iPerc).asFloat()));
        EditCausaleRitenuta->setText(t("CAUSALERITENUTA"));
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())), plat::MsgType::Error,
                         plat::mbOK);
    }
}

// Works in three stages: parse the boxes that need a type, check all values against the columns,
// then write. Each refusal returns before the write begins; those from parsing also put the focus
// on the box at fault.
bool TDaRitAccForm::Memorizza()
{
    // A default QDate is invalid and stays so when the box is empty, which is how the parameter
    // list knows to store NULL.
    QDate nascita;
    if (!EditDataNascita->text().isEmpty() && !plat::strToDate(EditDataNascita->text(), nascita)) {
        avviso(QStringLiteral("Specificare una data valida di nascita"));
        EditDataNascita->setFocus();
        return false;
    }
    // The share is an amount: the decimal comma as everywhere, a point read
    // as the decimal separator too.
    QVariant perc;
    // A blank box leaves perc as a null QVariant, stored as NULL, whereas a typed 0 is stored as
    // 0. The causal below follows the same rule.
    if (!EditPercImponibile->text().trimmed().isEmpty()) {
        bool ok = false;
        // "12,5" becomes "12.5" and reads as 12.5. Thousands separators are not understood:
        // "1.234,5" turns into "1.234.5" and is refused, while "1.234" reads as a little over one.
        const double v = EditPercImponibile->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // Zero is accepted and 1e13 itself is not.
        if (!ok || v < 0 || v >= 1e13) {
            avviso(QStringLiteral("Specificare un valore numerico valido per \"% Imponibile\""));
            EditPercImponibile->setFocus();
            return false;
        }
        perc = v;
    }
    QVariant causale;
    if (!EditCausaleRitenuta->text().trimmed().isEmpty()) {
        bool ok = false;
        // The whole text must be a decimal integer: "12a" is refused, and "007" is stored as 7.
        const int v = EditCausaleRitenuta->text().trimmed().toInt(&ok);
        if (!ok) {
            avviso(QStringLiteral("Specificare un valore numerico valido per \"Causale Ritenuta\""));
            EditCausaleRitenuta->setFocus();
            return false;
        }
        causale = v;
    }
    // This list drives both the column check and the SQL text, so a new column needs just one more
    // entry. Each name serves as column name and as parameter name, and CODICE must stay in the
    // list because the statement matches on it.
    ParametriSql p = {
        {QStringLiteral("CODICE"), Fornitore.Codice},
        {QStringLiteral("DATADINASCITA"), nascita.isValid() ? QVariant(nascita) : QVariant()},
        {QStringLiteral("SESSO"), ComboSesso->currentText().isEmpty() ? QVariant() : QVariant(ComboSesso->currentText())},
        {QStringLiteral("CITTADINASCITA"), testoRitenuta(EditCittaNascita)},
        {QStringLiteral("PROVINCIADINASCITA"), testoRitenuta(EditProvinciaNascita)},
        {QStringLiteral("INDIRIZZODOMFISC"), testoRitenuta(EditIndirizzoDomFisc)},
        {QStringLiteral("CAPDOMFISC"), testoRitenuta(EditCapDomFisc)},
        {QStringLiteral("CITTADOMFISC"), testoRitenuta(EditCittaDomFisc)},
        {QStringLiteral("PROVINCIADOMFISC"), testoRitenuta(EditProvinciaDomFisc)},
        {QStringLiteral("PERCIMPONIBILE"), perc},
        {QStringLiteral("CAUSALERITENUTA"), causale},
    };
    TTabXForm* c = ctx();
    // Each value against its column first: a value that does not fit is
    // named before anything is written.
    TColonneTabella colonne;
    {
        // The inner block ends this read transaction before the write starts.
        TransazioneLettura tr(&c->IBDatabase1);
        colonne.Carica(c->IBDatabase1, *tr.get(), QStringLiteral("FORNRA"));
    }
    const std::pair<const char*, const char*> etichette[] = {
        {"CITTADINASCITA", "Citta' "}, {"PROVINCIADINASCITA", "Prov."}, {"INDIRIZZODOMFISC", "Indirizzo"},
        {"CAPDOMFISC", "CAP"}, {"CITTADOMFISC", "Citta'"}, {"PROVINCIADOMFISC", "Prov."},
        {"PERCIMPONIBILE", "% Imponibile"}, {"CAUSALERITENUTA", "Causale Ritenuta"}};
    // The labels follow the captions on screen, so that a refusal can point to a box the user sees
    // rather than to a column name.
    for (const auto& [col, et] : etichette) colonne.SettaEtichetta(QLatin1String(col), QString::fromUtf8(et));
    const QString fuori = colonne.Controlla(p);
    if (!fuori.isEmpty()) {
        avviso(fuori);
        return false;
    }
    QStringList nomi, segnaposto;
    // Names and placeholders grow in the same pass, so they pair up by position: "CODICE, SESSO"
    // goes with ":CODICE, :SESSO".
    for (const auto& [n, v] : p) {
        nomi << n;
        segnaposto << QLatin1Char(':') + n;
    }
    // One statement serves both the first save and later changes. On an existing row the listed
    // columns are all overwritten, so an emptied box clears its column, while columns not listed
    // keep their values.
    const QString sql = QStringLiteral("UPDATE OR INSERT INTO FORNRA (") + nomi.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + segnaposto.join(QStringLiteral(", ")) +
                        QStringLiteral(") MATCHING (CODICE)");
    plat::Transaction& tr = c->IBTransaction1;
    try {
        // IBTransaction1 may already be active, in which case the write joins it. The retaining
        // commit then also confirms other work pending in it and leaves it open for further use;
        // the rollback below likewise undoes that pending work.
        tr.startIfNeeded();
        plat::Statement s(&c->IBDatabase1, &tr);
        ImpostaIstruzione(s, sql, p);
        s.execute();
        s.close();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // A failing rollback is swallowed so that the user sees the error of the write itself.
        try {
            tr.rollbackRetaining();
        } catch (...) {
        }
        SalvaErroreSql(sql, p);
        // The caller marks the supplier as having these data only after OK:
        // a row that was not stored never answers OK.
        plat::messageDlg(QStringLiteral("Errore interno durante il salvataggio dei dati\r") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    return true;
}

void TDaRitAccForm::ButtonOkClick()
{
    // On false the modal result is left alone, so the dialog stays open with the typed text ready
    // to be corrected.
    if (Memorizza()) setModalResult(plat::mrOk);
}

void TDaRitAccForm::ButtonRiportaIntestazioneClick()
{
    // The source is the supplier passed at opening, not the FORNRA row. What was typed in the four
    // boxes is replaced, even by an empty text when the supplier has no value.
    EditIndirizzoDomFisc->setText(Fornitore.Indirizzo);
    EditCapDomFisc->setText(Fornitore.Cap);
    EditCittaDomFisc->setText(Fornitore.Citta);
    EditProvinciaDomFisc->setText(Fornitore.Provincia);
}

void TDaRitAccForm::ButtonCausaleRitenutaClick()
{
    EditCausaleRitenuta->setFocus();
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CAURITA"), 201, 40, 41,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")},
                    {QStringLiteral("CODICETRIBUTO"), QStringLiteral("Cod. Tributo")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), EditCausaleRitenuta->text());
    QString risposta;
    // The box changes only when the search is confirmed with a non-empty answer. The chosen code
    // arrives as text and gets the same integer check in Memorizza as a typed one.
    if (EseguiRicerca(r, ctx()->GetNumUser(), risposta) && !risposta.isEmpty()) EditCausaleRitenuta->setText(risposta);
}

} // namespace warf
