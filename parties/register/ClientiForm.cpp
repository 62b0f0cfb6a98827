/*
 * Adds to the shared register window what belongs to customers: a search started from a VAT
 * number, the customer's document folder and the registration of the look-up. A click on the
 * folder button takes the current row of QueryLista, reads the base path from the database, lets
 * TFileCliente_Directory find or make the folder and then calls the replaceable function that
 * starts the file browser. A step that fails shows a message and ends the chain, so a later step
 * can count on the results of the earlier ones.
 */
#include "parties/register/ClientiForm.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/File.h"
#include "parties/dm/DMCliForF.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/process/Process.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }
} // namespace

// The module and the pointer slot that holds it are both allocated here, and the final true hands
// them to the base window as its own.
TClientiForm::TClientiForm(QWidget* owner, TTabXForm** slotContesto)
    : TClientiForm(new TDataModuleBase*(new TDataModuleCliForF(slotContesto)), owner, true)
{
}

TClientiForm::TClientiForm(TDataModuleBase** slotDataModule, QWidget* owner, bool possiedeModulo)
    : TAnagraficaForm(slotDataModule, owner, possiedeModulo, TTipoAnagrafica::Clienti)
{
    connect(FrameButtonEdit1->ButtonFileCliente, &QPushButton::clicked, this, [this] { FileClienteClick(); });
}

// ---------------------------------------------------------------- customer folder

TFileCliente_Directory::TFileCliente_Directory(const QString& base, const QString& codice, const QString& ragSoc)
    : Base(base)
{
    // The code comes from a user: what a file name cannot hold is replaced,
    // and a name of dots alone would climb out of the base folder.
    Prefisso = TFile::SostituisciCaratteriNonValidi(codice, QLatin1Char('_'));
    while (Prefisso.size() < 10) Prefisso += QLatin1Char('_');
    // Anything but ASCII letters and digits turns into a blank, accented letters included, then
    // runs of blanks shrink to one: "Rossi & C. S.p.A." gives "Rossi C S p A".
    QString r = ragSoc;
    for (QChar& c : r)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            c = QLatin1Char(' ');
    RagSocNormalizzata = r.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" ")).trimmed();
    NomeDirectory = Prefisso + RagSocNormalizzata;
}

bool TFileCliente_Directory::PreparaDirectory(QString& cartella, QString& errore)
{
    QDir base(Base);
    cartella.clear();
    // The search goes by the code prefix alone, so a folder made under an earlier company name is
    // found again. Sorting by name makes the choice repeatable when several entries share the
    // prefix.
    const QStringList voci = base.entryList({Prefisso + QLatin1Char('*')}, QDir::AllEntries | QDir::NoDotAndDotDot,
                                            QDir::Name);
    for (const QString& v : voci)
        if (v.startsWith(Prefisso, Qt::CaseInsensitive)) {
            cartella = base.filePath(v);
            break;
        }
    if (cartella.isEmpty()) cartella = base.filePath(NomeDirectory);
    // A canonical path has its links resolved and is empty for a path that does not exist. The
    // folder can therefore be compared with the base only after mkpath has run. The added slash
    // keeps a sibling such as /base2 from counting as inside /base.
    const QString radice = QFileInfo(Base).canonicalFilePath();
    auto dentro = [&](const QString& c) {
        const QString canonico = QFileInfo(c).canonicalFilePath();
        return !radice.isEmpty() && !canonico.isEmpty() && canonico.startsWith(radice + QLatin1Char('/'));
    };
    if (!QFileInfo(cartella).isDir() && !QDir().mkpath(cartella)) {
        errore = QStringLiteral("Fallita creazione directory \"") + cartella + QLatin1Char('"');
        return false;
    }
    if (!dentro(cartella)) {
        errore = QStringLiteral("Fallita creazione directory \"") + cartella + QLatin1Char('"');
        return false;
    }
    // The caller gets the resolved path, not the one composed from Base.
    cartella = QFileInfo(cartella).canonicalFilePath();
    return true;
}

TClientiForm::FunzioneApriCartella& TClientiForm::ApriDirectoryInExplorer()
{
    // One function object serves the whole program. It is returned by reference, so assigning to
    // the result changes what each customer window starts afterwards.
    static FunzioneApriCartella f = [](const QString& cartella) {
        return plat::startProgram(QStringLiteral("xdg-open"), {cartella});
    };
    return f;
}

// The search page is prepared first, then filled and run. With an empty number the page stays
// open, waiting for the user's criteria.
void TClientiForm::SettaPerRicercaPI(const QString& pi)
{
    SettaPerRicerca();
    if (pi.isEmpty()) return;
    FrameRicercheAnagrafica->EditPI->setText(pi);
    AttivaSelClick();
}

bool TClientiForm::FileCliente_CheckPercorsoBase(QString& cartella)
{
    cartella.clear();
    TTabXForm* ctx = Contesto();
    int id = 0;
    QString base, utente;
    try {
        plat::Transaction tr(&ctx->IBDatabase1);
        // A read-only, read-committed transaction with record versions reads the last committed
        // row and does not wait for a user who is changing it.
        tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                                QStringLiteral("isc_tpb_read")};
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        // The LEFT JOIN keeps the base path when the user has no path of his own. With several
        // paths for 'FileCli' the lowest ID wins.
        s.setSql(QStringLiteral("SELECT FIRST 1 B.ID, B.PERCORSO, U.PERCORSO AS PERCORSOUTENTE FROM PERCORSIBASE B "
                                "JOIN PERCORSIBASESITUAZIONI S ON S.IDPERCORSO = B.ID AND S.NOMESITUAZIONE = 'FileCli' "
                                "LEFT JOIN PERCORSIUTENTI U ON U.IDPERCORSO = B.ID AND U.IDUTENTE = :UTENTE ORDER BY B.ID"));
        s.setParam(QStringLiteral("UTENTE"), ctx->GetNumUser());
        s.execQuery();
        if (s.eof()) {
            avviso(QStringLiteral("Nessun percorso base configurato con la situazione \"FileCli\""));
            return false;
        }
        id = s.fieldByName(QStringLiteral("ID")).asInteger();
        base = s.fieldByName(QStringLiteral("PERCORSO")).asString();
        utente = s.fieldByName(QStringLiteral("PERCORSOUTENTE")).asString();
        tr.commit();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    if (base.isEmpty()) {
        avviso(QStringLiteral("Nessuna directory configurata per il percorso base ID %1").arg(id));
        return false;
    }
    // A user's own path is joined to the base path instead of replacing it, and the directory
    // check below applies to the joined result.
    cartella = base;
    if (!utente.isEmpty()) cartella = plat::joinPath(base, utente);
    if (!QFileInfo(cartella).isDir()) {
        avviso((utente.isEmpty() ? QStringLiteral("Percorso base ") : QStringLiteral("Percorso personalizzato utente ")) +
               QLatin1Char('"') + cartella + QStringLiteral("\" (ID %1) non trovato").arg(id));
        return false;
    }
    return true;
}

void TClientiForm::FileClienteClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun cliente selezionato"));
        return;
    }
    QString base;
    if (!FileCliente_CheckPercorsoBase(base)) return;
    TFileCliente_Directory d(base, QueryLista.fieldByName(QStringLiteral("CODICE")).asString(),
                             QueryLista.fieldByName(QStringLiteral("RAGSOC")).asString());
    // A local named errore would hide the message function called below.
    QString cartella, motivo;
    if (!d.PreparaDirectory(cartella, motivo)) {
        errore(motivo);
        return;
    }
    // The file browser is started on its own: the window does not wait.
    if (!ApriDirectoryInExplorer()(cartella))
        errore(QStringLiteral("Operazione fallita (error code di sistema: %1)").arg(errno));
}

void RegistraAperturaClienti()
{
    // Each request builds a window of its own on the context the request carries.
    RegistraApertura(Finestre::RicercaCliente, [](TRichiestaApertura& r) {
        EseguiRichiestaAnagrafica(new TClientiForm(r.Padre, r.SlotContesto), r);
    });
}

} // namespace warf
