/*
 * Turns the JSON text of a QR code into a new customer or supplier record. The dialog takes pasted
 * or scanned text, parses it into a QrCodeAnagrafica, checks its values, looks for the same party
 * in the database, then asks for a code and inserts the row. Both kinds of party share one path,
 * registra, and a flag picks the table and the module calls. Lookups run in their own read
 * transaction, while the insert uses the context's shared IBTransaction1. A refusal at any step
 * leaves the dialog open with the text still in it.
 */
#include "parties/qrcode/QrCodeForm.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/CodiciFiscali.h"
#include "parties/data/RegoleArchivio.h"
#include "parties/dm/DMCliForF.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// A missing key yields an undefined value, so it fails here just like a value of another type:
// "cap": 20100 without quotes is refused, "cap": "" is accepted. On failure valore keeps what it
// had.
bool testo(const QJsonObject& o, const char* chiave, QString& valore)
{
    const QJsonValue v = o.value(QLatin1String(chiave));
    if (!v.isString()) return false;
    valore = v.toString();
    return true;
}

bool oggetto(const QJsonObject& o, const char* chiave, QJsonObject& valore)
{
    const QJsonValue v = o.value(QLatin1String(chiave));
    if (!v.isObject()) return false;
    valore = v.toObject();
    return true;
}

// What a stored column holds compared with the code's value: the code's
// text passes the quote rule it was stored with, NULL reads as empty.
QString comeMemorizzato(const QString& s)
{
    return ValoreConApici(s).toString();
}

} // namespace

// All ten texts must be present, though they may be empty. Fields are written straight into d as
// they are read, so after a false result d can be partly filled and must not be used.
bool QrCodeAnagrafica::Leggi(const QString& t, QrCodeAnagrafica& d)
{
    QJsonParseError errore;
    const QJsonDocument doc = QJsonDocument::fromJson(t.trimmed().toUtf8(), &errore);
    if (errore.error != QJsonParseError::NoError || !doc.isObject()) return false;
    QJsonObject anag, dom, sdi;
    const QJsonObject radice = doc.object();
    // The && chain fixes the order: dom is taken from anag, so anag has to be filled first, and
    // the objects must all be found before their texts are read.
    return oggetto(radice, "anag", anag) && oggetto(anag, "domFisc", dom) && oggetto(radice, "SDI", sdi) &&
           testo(anag, "cf", d.Cf) && testo(anag, "piva", d.PIva) && testo(anag, "denom", d.Denom) &&
           testo(dom, "prov", d.Prov) && testo(dom, "cap", d.Cap) && testo(dom, "com", d.Com) &&
           testo(dom, "ind", d.Ind) && testo(dom, "naz", d.Naz) && testo(sdi, "pec", d.Pec) && testo(sdi, "cod", d.Sdi);
}

// The caller keeps ownership of dataModule, which must outlive the form because the form uses it
// through a plain pointer.
TQrCodeForm* TQrCodeForm::CreateDaAnagrafica(QWidget* owner, const QString& tipo, TDataModuleCliForF* dataModule)
{
    return new TQrCodeForm(owner, tipo, dataModule, false);
}

// Builds a private module on the same context as the documents module; passing true makes the
// destructor delete it.
TQrCodeForm* TQrCodeForm::CreateDaDocumento(QWidget* owner, const QString& tipo, TDataModuleBase* documenti)
{
    auto* dm = new TDataModuleCliForF(documenti->SlotContesto);
    return new TQrCodeForm(owner, tipo, dm, true);
}

TQrCodeForm::TQrCodeForm(QWidget* owner, const QString& tipo, TDataModuleCliForF* dataModule, bool possiede)
    : plat::Dialog(owner), TipoAnagrafica(tipo), DataModule(dataModule), PossiedeModulo(possiede)
{
    setCaption(QStringLiteral("QrCode"));
    ImpostaIconaCliFor(*this, DataModule->Contesto()->CartellaProgramma);
    TTabXForm* ctx = DataModule->Contesto();
    // QueryAux1 is bound to the context's own transaction, so whatever it executes is committed
    // together with other work pending there.
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);

    MemoQrCode = new QPlainTextEdit(this);
    MemoQrCode->setMinimumSize(460, 180);
    ButtonNuovo = new QPushButton(QStringLiteral("Nuovo"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Incollare qui i dati acquisiti da QRCODE oppure acqusire ora con un lettore."), this));
    l->addWidget(MemoQrCode);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ButtonNuovo);
    b->addWidget(ButtonChiudi);
    l->addLayout(b);
    cancelButton_ = ButtonChiudi;
    connect(ButtonNuovo, &QPushButton::clicked, this, &TQrCodeForm::ButtonNuovoClick);
    connect(ButtonChiudi, &QPushButton::clicked, this, &TQrCodeForm::ButtonChiudiClick);
}

TQrCodeForm::~TQrCodeForm()
{
    QueryAux1.close();
    // Only a module made by CreateDaDocumento is deleted; deleting a borrowed one would leave its
    // owner with a dangling pointer.
    if (PossiedeModulo) delete DataModule;
}

void TQrCodeForm::ButtonNuovoClick()
{
    // The match is exact and case-sensitive; any other text, including an empty one, registers a
    // customer.
    if (TipoAnagrafica == QLatin1String("fornitori"))
        NuovoFornitore();
    else
        NuovoCliente();
}

void TQrCodeForm::ButtonChiudiClick() { setModalResult(plat::mrCancel); }

void TQrCodeForm::NuovoCliente() { registra(false); }

void TQrCodeForm::NuovoFornitore() { registra(true); }

// Returns true when the party is already in tabella, after telling the user so; false lets
// registra go on. It changes nothing in the database.
bool TQrCodeForm::giaRegistrato(const QString& tabella, const QrCodeAnagrafica& d)
{
    // An empty tax code or VAT number identifies nobody: only the values the
    // code holds are looked for. A code with neither is a new party.
    QStringList condizioni;
    // With both values the filter becomes "PI = :PI OR CF = :CF"; with only a VAT number it is
    // just "PI = :PI".
    if (!d.PIva.isEmpty()) condizioni << QStringLiteral("PI = :PI");
    if (!d.Cf.isEmpty()) condizioni << QStringLiteral("CF = :CF");
    if (condizioni.isEmpty()) return false;
    // Read on a fresh read-committed transaction: a party another user
    // registered after this window opened must be found, not registered twice.
    plat::Database* db = &DataModule->Contesto()->IBDatabase1;
    TransazioneLettura tr(db);
    plat::Query q(db, tr.get());
    q.setSql(QStringLiteral("SELECT CF, PI, RAGSOC, PROVINCIA, CAP, CITTA, INDIRIZZO, CODICEPAESE, "
                                    "PEC_PERFATTURAELETTRONICA, SDI_PERFATTURAELETTRONICA FROM ") +
                     tabella + QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" OR ")));
    // These tests must mirror the ones that built the filter, since a parameter exists in the SQL
    // only when its condition was added.
    if (!d.PIva.isEmpty()) q.setParam(QStringLiteral("PI"), d.PIva);
    if (!d.Cf.isEmpty()) q.setParam(QStringLiteral("CF"), d.Cf);
    q.open();
    if (q.eof()) return false;
    auto campo = [&](const char* nome) { return q.fieldByName(QLatin1String(nome)).asString(); };
    if (!((!d.Cf.isEmpty() && campo("CF") == d.Cf) || (!d.PIva.isEmpty() && campo("PI") == d.PIva))) return false;
    struct Confronto {
        const char* colonna;
        QString valore;
        const char* trovato;
        const char* qrcode;
    };
    // Each colonna must also appear in the SELECT list above, because campo reads it by name from
    // the current row.
    const Confronto confronti[] = {
        {"RAGSOC", d.Denom, "Ragione sociale trovata: ", "Ragione sociale qrcode: "},
        {"PROVINCIA", d.Prov, "Provincia trovata: ", "Provincia qrcode: "},
        {"CAP", d.Cap, "CAP trovato: ", "CAP qrcode: "},
        {"CITTA", d.Com, "Città trovata: ", "Città qrcode: "},
        {"INDIRIZZO", d.Ind, "Indirizzo trovato: ", "Indirizzo qrcode: "},
        {"CODICEPAESE", d.Naz, "Sigla trovata: ", "Sigla qrcode: "},
        {"PEC_PERFATTURAELETTRONICA", d.Pec, "Pec trovata: ", "Pec qrcode: "},
        {"SDI_PERFATTURAELETTRONICA", d.Sdi, "SDI trovato: ", "SDI qrcode: "},
    };
    QString rapporto;
    for (const Confronto& c : confronti) {
        const QString memorizzato = campo(c.colonna);
        // Only differences are reported, as a pair of lines: a stored MI against RM in the code
        // gives "Provincia trovata: MI" and "Provincia qrcode: RM".
        if (memorizzato == comeMemorizzato(c.valore)) continue;
        rapporto += QString::fromUtf8(c.trovato) + memorizzato + QStringLiteral("\r\n");
        rapporto += QString::fromUtf8(c.qrcode) + c.valore + QStringLiteral("\r\n");
    }
    q.close();
    if (rapporto.isEmpty())
        plat::showMessage(QStringLiteral("IL SOGGETTO È GIA' IN ANAGRAFICA - CON I DATI CORRETTI."), this);
    else
        plat::showMessage(QStringLiteral("IL SOGGETTO È GIA' IN ANAGRAFICA - CON I SEGUENTI DATI DA CORREGGERE: \r\n") +
                              rapporto,
                          this);
    // True even when the data differ: the user is shown what to correct, and no second row is
    // inserted.
    return true;
}

void TQrCodeForm::registra(bool fornitore)
{
    // The outer try keeps exceptions from escaping a slot into Qt's event loop, which does not
    // support them.
    try {
        CodiceInserito.clear();
        QrCodeAnagrafica d;
        if (!QrCodeAnagrafica::Leggi(MemoQrCode->toPlainText(), d)) {
            plat::showMessage(QStringLiteral("Formato non valido"), this);
            return;
        }
        // The two code checks apply to customers only; a supplier goes straight to the length
        // limits.
        if (!fornitore) {
            QString messaggio;
            if (!d.PIva.isEmpty() && !VerificaPartitaIva(d.PIva, messaggio)) {
                plat::messageDlg(messaggio, plat::MsgType::Warning, plat::mbOK, 0, this);
                return;
            }
            QString nonUsato;
            // A tax code may also be a valid VAT number, as companies use. The second check writes
            // to nonUsato so that, if both fail, messaggio still holds the tax code's error.
            if (!d.Cf.isEmpty() && !VerificaCodiceFiscale(d.Cf, true, messaggio) && !VerificaPartitaIva(d.Cf, nonUsato)) {
                plat::messageDlg(messaggio, plat::MsgType::Warning, plat::mbOK, 0, this);
                return;
            }
        }
        // Values longer than their columns are refused here, naming the
        // field, rather than by the engine at the insert.
        struct Lunghezza {
            const QString* valore;
            const char* campo;
            int massimo;
        };
        // The rows point into d, so nothing is copied. A length equal to the limit passes: "MI"
        // fits provincia, "MIL" is refused because 3 > 2.
        const Lunghezza lunghezze[] = {
            {&d.Cf, "codice fiscale", 16}, {&d.PIva, "partita IVA", 11}, {&d.Denom, "ragione sociale", 64},
            {&d.Prov, "provincia", 2},      {&d.Cap, "CAP", 10},          {&d.Com, "città", 64},
            {&d.Ind, "indirizzo", 64},      {&d.Naz, "sigla nazione", 4}, {&d.Pec, "PEC", 256},
            {&d.Sdi, "codice SDI", 7},
        };
        for (const Lunghezza& l : lunghezze)
            if (l.valore->length() > l.massimo) {
                plat::messageDlg(QStringLiteral("Formato non valido: il campo %1 supera i %2 caratteri")
                                     .arg(QString::fromUtf8(l.campo))
                                     .arg(l.massimo),
                                 plat::MsgType::Warning, plat::mbOK, 0, this);
                return;
            }
        const QString tabella = fornitore ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
        // Done before a code is requested, so a known party never reaches that step.
        if (giaRegistrato(tabella, d)) return;

        if (fornitore)
            DataModule->NuovoFornitore(CodiceInserito);
        else
            DataModule->NuovoCliente(CodiceInserito);
        // No code from the module ends the operation without a message.
        if (CodiceInserito.isEmpty()) return;
        if (!InputQuery(fornitore ? QStringLiteral("Nuovo fornitore") : QStringLiteral("Nuovo cliente"),
                        QStringLiteral("Codice"), CodiceInserito, this))
            return;
        // Checked after the input box, because the user may have replaced the proposed code with
        // one already taken.
        const bool inUso = fornitore ? DataModule->CodiceFornitoreGiaInUso(CodiceInserito)
                                     : DataModule->CodiceClienteGiaInUso(CodiceInserito);
        if (inUso) {
            plat::messageDlg(QStringLiteral("Attenzione: il codice inserito è già in uso"), plat::MsgType::Warning,
                             plat::mbOK, 0, this);
            return;
        }
        TTabXForm* ctx = DataModule->Contesto();
        // An insert or commit failure gets its own message here and does not reach the outer
        // handler.
        try {
            ctx->IBTransaction1.startIfNeeded();
            QueryAux1.close();
            // A table name cannot be a parameter, so it is joined in; it is one of two fixed
            // literals. The PEC and SDI parameters have shorter names than their columns.
            QueryAux1.setSql(QStringLiteral("INSERT INTO ") + tabella +
                             QStringLiteral(" (CODICE, DATACREAZIONE, CF, PI, RAGSOC, PROVINCIA, CAP, CITTA, INDIRIZZO, "
                                            "CODICEPAESE, PEC_PERFATTURAELETTRONICA, SDI_PERFATTURAELETTRONICA, OP1) "
                                            "VALUES (:CODICE, CURRENT_DATE, :CF, :PI, :RAGSOC, :PROVINCIA, :CAP, :CITTA, "
                                            ":INDIRIZZO, :CODICEPAESE, :PEC, :SDI, :OP1)"));
            QueryAux1.setParam(QStringLiteral("CODICE"), CodiceInserito);
            // The party's texts are stored through the same quote rule that comeMemorizzato
            // applies. Changing it on one side only would make giaRegistrato report differences
            // that are not real.
            QueryAux1.setParam(QStringLiteral("CF"), ValoreConApici(d.Cf));
            QueryAux1.setParam(QStringLiteral("PI"), ValoreConApici(d.PIva));
            QueryAux1.setParam(QStringLiteral("RAGSOC"), ValoreConApici(d.Denom));
            QueryAux1.setParam(QStringLiteral("PROVINCIA"), ValoreConApici(d.Prov));
            QueryAux1.setParam(QStringLiteral("CAP"), ValoreConApici(d.Cap));
            QueryAux1.setParam(QStringLiteral("CITTA"), ValoreConApici(d.Com));
            QueryAux1.setParam(QStringLiteral("INDIRIZZO"), ValoreConApici(d.Ind));
            QueryAux1.setParam(QStringLiteral("CODICEPAESE"), ValoreConApici(d.Naz));
            QueryAux1.setParam(QStringLiteral("PEC"), ValoreConApici(d.Pec));
            QueryAux1.setParam(QStringLiteral("SDI"), ValoreConApici(d.Sdi));
            QueryAux1.setParam(QStringLiteral("OP1"), ctx->GetNumUser());
            QueryAux1.execSQL();
            // Makes the row permanent but keeps the transaction context open, so other users of
            // the shared transaction can carry on.
            ctx->IBTransaction1.commitRetaining();
        } catch (const std::exception&) {
            plat::messageDlg(QStringLiteral("Errore interno: impossibile inserire un nuovo record"),
                             plat::MsgType::Error, plat::mbOK, 0, this);
            return;
        }
        // Reached only once the commit has succeeded, so mrOk means that CodiceInserito names a
        // stored record.
        setModalResult(plat::mrOk);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Operazione fallita:\r") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK, 0, this);
    }
}

} // namespace warf
