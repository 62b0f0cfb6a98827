/*
 * Turns the seller data handed over by the wizard into a supplier row and, if the user asks for
 * one, a ledger account row. CreaFornitoreDaFattura drives it: it checks the habitual codes, runs
 * the dialog modally, copies the answers out and writes both rows in one write scope. The dialog
 * itself only reads FORNITO and PCONTI with its own queries, to describe the groups and refuse
 * codes in use. Its code field feeds the sub-account field, and ContoComposto joins that with the
 * chosen group, both for the check on Ok and for the later insert.
 */
#include "einvoicing/ricevute/NuovoFornitoreFE.h"

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "parties/dm/DMCliForF.h"
#include "platform/files/Files.h"
#include "platform/siblings/SiblingLibrary.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

namespace warf {

namespace {

// A flat button serves as the field's label: it never takes the focus itself, and a click passes
// it to the field. The field is also the connection's context object, so the lambda cannot run
// after the field is destroyed. A null field gives a label that does nothing, as for the read-only
// Natura.
QPushButton* etichetta(const QString& testo, QWidget* campo, QWidget* parent)
{
    auto* b = new QPushButton(testo, parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (campo) QObject::connect(b, &QPushButton::clicked, campo, [campo] { campo->setFocus(); });
    return b;
}

} // namespace

// The length test comes first so that the fill count is never negative. "4001" to 5 with '0' gives
// "04001", while "123456" to 5 comes back whole, so a caller needing an exact width must limit the
// input itself.
QString TImportFtXMLInsForForm::LPad(const QString& testo, int lunghezza, QChar carattere)
{
    return testo.size() >= lunghezza ? testo : QString(lunghezza - testo.size(), carattere) + testo;
}

TImportFtXMLInsForForm::TImportFtXMLInsForForm(QWidget* owner, TDataModuleLert* dm, const QString& ragioneSociale)
    : plat::Dialog(owner), dm_(dm)
{
    setCaption(QStringLiteral("Nuovo fornitore"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/CONTACFX.ICO");
    if (QFileInfo::exists(icona)) setWindowIcon(QIcon(icona));
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    EditCodice = new QLineEdit(this);
    ComboMastroConto = new QComboBox(this);
    ComboMastroConto->setFont(fisso);
    ComboMastroConto->setMinimumWidth(320);
    EditSottoConto = new QLineEdit(this);
    // Six is the width ContoComposto pads to, so the sub-account part can never run over it.
    EditSottoConto->setMaxLength(6);
    EditSottoConto->setFont(fisso);
    EditDescrizione = new QLineEdit(this);
    EditDescrizione->setMaxLength(30);
    EditNatura = new QLineEdit(this);
    EditNatura->setReadOnly(true);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonOk->setDefault(true);

    auto* griglia = new QGridLayout;
    griglia->addWidget(etichetta(QStringLiteral("Codice"), EditCodice, this), 0, 0);
    griglia->addWidget(EditCodice, 0, 1);
    griglia->addWidget(etichetta(QStringLiteral("Mastro e Conto"), ComboMastroConto, this), 1, 0);
    griglia->addWidget(ComboMastroConto, 1, 1);
    griglia->addWidget(etichetta(QStringLiteral("Sottoconto"), EditSottoConto, this), 2, 0);
    griglia->addWidget(EditSottoConto, 2, 1);
    griglia->addWidget(etichetta(QStringLiteral("Descrizione"), EditDescrizione, this), 3, 0);
    griglia->addWidget(EditDescrizione, 3, 1);
    griglia->addWidget(etichetta(QStringLiteral("Natura"), nullptr, this), 4, 0);
    griglia->addWidget(EditNatura, 4, 1);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ButtonOk);
    bottoni->addWidget(ButtonCancel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(griglia);
    l->addLayout(bottoni);

    // Connected before the proposed code is set below, because that setText is what fills the
    // sub-account the first time.
    connect(EditCodice, &QLineEdit::textChanged, this, [this] { EditCodiceChange(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });

    // The next free supplier code, through the supplier register's dialog.
    QString codice;
    {
        // The data module lives only for this block; the code it proposes comes back through the
        // reference.
        TDataModuleCliForF cf(dm_->SlotContesto);
        cf.NuovoFornitore(codice);
    }
    EditCodice->setText(codice);

    // Item 0 is blank in both the combo and codiciMastro_ and means no account wanted. The two
    // lists must grow together, since ContoComposto uses the combo's index to find the bare code
    // that the item text mixes with a description.
    ComboMastroConto->addItem(QString());
    codiciMastro_ << QString();
    plat::Database& db = dm_->Contesto()->IBDatabase1;
    for (int n = 1; n <= 5; ++n) {
        // Blank settings are skipped, so an item's position need not match n: with only Mastro1For
        // and Mastro3For filled, the latter is item 2. A code without a PCONTI row is still
        // offered, shown without description.
        const QString mastro = dm_->ValoreTabX(QStringLiteral("Mastro%1For").arg(n), false).trimmed();
        if (mastro.isEmpty()) continue;
        QString descrizione;
        const bool c = LeggiRiga(db, QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :C"),
                                 {{QStringLiteral("C"), mastro}},
                                 [&](const plat::Statement& s) { descrizione = TestoCampo(s, "DESCRIZIONE"); });
        codiciMastro_ << mastro;
        ComboMastroConto->addItem(c ? mastro + QStringLiteral(" - ") + descrizione : mastro);
    }

    QString riga;
    EstraiRigaInBuffer(ragioneSociale, riga, 0, 30);
    EditDescrizione->setText(riga.left(30));
    EditNatura->setText(QStringLiteral("PP"));
}

// Runs at each change of the code and overwrites whatever was typed in the sub-account. Code "42"
// gives "000042"; "1234567" keeps its last six characters, "234567".
void TImportFtXMLInsForForm::EditCodiceChange()
{
    const QString c = EditCodice->text();
    EditSottoConto->setText(c.size() >= 7 ? c.right(6) : LPad(c, 6, QLatin1Char('0')));
}

// Group "4001" with sub-account "42" gives "04001000042". The blank first item, or no selection,
// counts as no group, and the empty result tells the callers that no account is to be created.
QString TImportFtXMLInsForForm::ContoComposto() const
{
    const int i = ComboMastroConto->currentIndex();
    const QString mastro = i > 0 && i < codiciMastro_.size() ? codiciMastro_[i] : QString();
    const QString sotto = EditSottoConto->text().trimmed();
    if (mastro.isEmpty() || sotto.isEmpty()) return QString();
    return LPad(mastro, 5, QLatin1Char('0')) + LPad(sotto, 6, QLatin1Char('0'));
}

// Group and sub-account go together or not at all. As the code fills the sub-account by itself, a
// supplier without an account needs that field emptied by hand. The database is queried only once
// the fields are consistent, and the modal result is set last, so each earlier return leaves the
// dialog open.
void TImportFtXMLInsForForm::ButtonOkClick()
{
    const QString codice = EditCodice->text().trimmed();
    const bool conMastro = ComboMastroConto->currentIndex() > 0;
    const bool conSotto = !EditSottoConto->text().trimmed().isEmpty();
    if (codice.isEmpty()) return Avviso(QStringLiteral("Specificare un codice"));
    if (!conMastro && conSotto)
        return Avviso(QStringLiteral("Per la creazione del conto, è necessario indicare Masto e Conto"));
    if (conMastro && !conSotto)
        return Avviso(QStringLiteral("Per la creazione del conto, è necessario indicare il Sottoconto"));
    plat::Database& db = dm_->Contesto()->IBDatabase1;
    if (LeggiRiga(db, QStringLiteral("SELECT CODICE FROM FORNITO WHERE CODICE = :C"), {{QStringLiteral("C"), codice}}))
        return Avviso(QStringLiteral("Attenzione: il codice inserito è già in uso"));
    // The lookup uses the padded form that will be inserted, so "42" is found in use when "000042"
    // exists under the same group.
    const QString conto = ContoComposto();
    if (!conto.isEmpty() &&
        LeggiRiga(db, QStringLiteral("SELECT CODICE FROM PCONTI WHERE CODICE = :C"), {{QStringLiteral("C"), conto}}))
        return Avviso(QStringLiteral("Attenzione: il conto impostato è già in uso"));
    setModalResult(plat::mrOk);
}

// The code is emptied at the start and again when the supplier insert fails, so a false result
// leaves no code behind.
bool CreaFornitoreDaFattura(TDataModuleLert& dm, const TDatiNuovoFornitore& dati, QWidget* parent, QString& codice)
{
    codice.clear();
    if (dati.ContropartitaAbituale.trimmed().isEmpty()) {
        Avviso(QStringLiteral("Impostare contro partita abituale"));
        return false;
    }
    if (dati.CodIvaAbituale.trimmed().isEmpty()) {
        Avviso(QStringLiteral("Impostare codice iva abituale"));
        return false;
    }
    QString conto, descrizione;
    {
        // The answers are copied out because the dialog and its fields end with this block.
        TImportFtXMLInsForForm f(parent, &dm, dati.RagioneSociale);
        if (f.showModal() != plat::mrOk) return false;
        codice = f.EditCodice->text().trimmed();
        conto = f.ContoComposto();
        descrizione = f.EditDescrizione->text();
    }
    TTabXForm* ctx = dm.Contesto();
    // Both codes are stored as numbers: "22" becomes 22, while text that is not a whole number, or
    // a blank payment, is stored as NULL.
    bool okIva = false, okPag = false;
    const qint64 iva = dati.CodIvaAbituale.trimmed().toLongLong(&okIva);
    const qint64 pagamento = dati.PagamentoAbituale.trimmed().toLongLong(&okPag);
    // Empty seller data becomes NULL instead of an empty text.
    const auto testo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(ApiceAcuto(t)); };
    const ParametriSql fornitore{
        {QStringLiteral("CODICE"), ApiceAcuto(codice)},
        {QStringLiteral("CONTO"), QString(conto.isEmpty() ? QStringLiteral("") : conto)},
        {QStringLiteral("CF"), testo(dati.CodiceFiscale)},
        {QStringLiteral("PI"), testo(dati.PartitaIVA)},
        {QStringLiteral("RAGSOC"), testo(dati.RagioneSociale.left(64))},
        {QStringLiteral("PROVINCIA"), testo(dati.Provincia)},
        {QStringLiteral("CAP"), testo(dati.CAP)},
        {QStringLiteral("CITTA"), testo(dati.Citta)},
        {QStringLiteral("INDIRIZZO"), testo(dati.Indirizzo)},
        {QStringLiteral("CODICEPAESE"), testo(dati.CodicePaese)},
        {QStringLiteral("CONTROPARTITAABITUALE"), testo(dati.ContropartitaAbituale.trimmed())},
        {QStringLiteral("CODIVAABITUALE"), okIva ? QVariant(iva) : QVariant()},
        {QStringLiteral("CODICEPAGAMENTO"), okPag ? QVariant(pagamento) : QVariant()},
        {QStringLiteral("OP1"), ctx->GetNumUser()},
    };
    TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
    try {
        ambito.Esegui(QStringLiteral("INSERT INTO FORNITO (CODICE, CONTO, DATACREAZIONE, CF, PI, RAGSOC, PROVINCIA, CAP, "
                                     "CITTA, INDIRIZZO, CODICEPAESE, CONTROPARTITAABITUALE, CODIVAABITUALE, "
                                     "CODICEPAGAMENTO, OP1) VALUES (:CODICE, :CONTO, CURRENT_DATE, :CF, :PI, :RAGSOC, "
                                     ":PROVINCIA, :CAP, :CITTA, :INDIRIZZO, :CODICEPAESE, :CONTROPARTITAABITUALE, "
                                     ":CODIVAABITUALE, :CODICEPAGAMENTO, :OP1)"),
                      fornitore);
    } catch (const ErroreScrittura& e) {
        // Leaves before Conferma is reached and before the account is tried, so neither row is
        // confirmed.
        Errore(QStringLiteral("Errore interno durante la creazione del fornitore:\r") + e.testo());
        codice.clear();
        return false;
    }
    if (!conto.isEmpty()) {
        // The account's failure keeps the supplier: a savepoint undoes the
        // account alone.
        plat::Savepoint sp(ctx->IBTransaction1, QStringLiteral("NUOVOCONTOFORNITORE"));
        try {
            // The account is cut by fixed positions, which relies on ContoComposto's padding:
            // "04001000042" gives MASTRO "04", CONTO "001" and SOTTOCONTO "000042".
            ambito.Esegui(QStringLiteral("INSERT INTO PCONTI (CODICE, MASTRO, CONTO, SOTTOCONTO, DESCRIZIONE, NATURA, TIPO, "
                                         "DATAULTIMOAGGIORNAMENTO, PROGRDARE, PROGRAVERE, TOTALEAPDARE, TOTALEAPAVERE, "
                                         "SALDOAPERTURADARE, SALDOAPERTURAAVERE) VALUES (:CODICE, :MASTRO, :CONTO, "
                                         ":SOTTOCONTO, :DESCRIZIONE, 'PP', 3, CURRENT_DATE, 0, 0, 0, 0, 0, 0)"),
                          {{QStringLiteral("CODICE"), conto}, {QStringLiteral("MASTRO"), conto.mid(0, 2)},
                           {QStringLiteral("CONTO"), conto.mid(2, 3)}, {QStringLiteral("SOTTOCONTO"), conto.mid(5, 6)},
                           {QStringLiteral("DESCRIZIONE"), testo(descrizione)}});
            sp.release();
        } catch (const ErroreScrittura& e) {
            sp.rollback();
            Errore(QStringLiteral("Errore interno durante la creazione del conto:\r") + e.testo());
        }
    }
    // Reached with or without the account, so true promises the supplier only. The message follows
    // the commit, so it never announces a supplier not yet confirmed.
    ambito.Conferma();
    Informazione(QStringLiteral("Fornitore inserito"));
    return true;
}

} // namespace warf
