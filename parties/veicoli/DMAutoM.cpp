/*
 * Backs the vehicle register with its row lock, inspection due dates, code proposals, field
 * checks, list query and the lookup of a stored PDF. The rules and checks are static and need no
 * database, while the lock, the parameters and the code queries work through Contesto().
 * TransactionLockVeicoli is a reference bound to Transazione2, which CodiceVeicoloUsato also
 * restarts, so testing a code ends a vehicle lock held at that moment. For a due date,
 * TipoEstrazioneRevisione gives the rule number, CalcolaInfoRevisione applies it and fills
 * Scadenza, and TestoScadenza and ControlloRevisione read that date.
 */
#include "parties/veicoli/DMAutoM.h"

#include "framework/context/TabXForm.h"
#include "framework/db/Semafori.h"
#include "framework/ui/register/Registro.h"
#include <QDir>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/files/Files.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

TDataModuleAutoM::TDataModuleAutoM(TTabXForm** slotContesto, QObject* owner)
    : TDataModuleBase(slotContesto, owner), TransactionLockVeicoli(Transazione2)
{
    // The call parameters the register and its prints read, from the
    // user's parameters when the caller has not set them.
    TTabXForm* ctx = Contesto();
    const std::pair<const char*, const char*> parametri[] = {{"Archivio", "Archivio"},
                                                             {"ArchivioListino", "Directory listino"},
                                                             {"BinDir", "Directory bin"},
                                                             {"TabTempDir", "Directory tabelle temporanee"}};
    for (const auto& [nome, parametro] : parametri) {
        const QString n = QLatin1String(nome);
        if (!ctx->GetV(n).isEmpty()) continue;
        const QString valore = ctx->CaricaParametro(QLatin1String(parametro));
        // SetV is tried first; when it returns false, the parameter is added through Inserisci
        // under the current user's number.
        if (!ctx->SetV(n, valore))
            ctx->Inserisci(QStringLiteral("QRV"), n, QString(), valore, QString(), QString(), QString(), QString(),
                           QString::number(ctx->GetNumUser()));
    }
}

TDataModuleAutoM::~TDataModuleAutoM() = default;

bool TDataModuleAutoM::CheckLockVeicoli(const QString& CodiceVeicolo, bool Blocca)
{
    if (!Blocca) {
        try {
            // The restart is what gives up the locked row. An exception is swallowed and the
            // answer stays true, so releasing has no failure for the caller to handle.
            TransactionLockVeicoli.restart();
        } catch (const std::exception&) {
        }
        return true;
    }
    return BloccaRigaAggiornata(TransactionLockVeicoli, QStringLiteral("VEICOLI"), QStringLiteral("CODICEVEICOLO"),
                                CodiceVeicolo, {}) == TDBRecordLocker::Bloccato;
}

namespace {

// A null date stays null, so a missing date drops out of the later comparisons. From 29 February,
// addYears falls back to the 28th when the target year has no such day.
QDate piuAnni(const QDate& d, int anni) { return d.isValid() ? d.addYears(anni) : QDate(); }

QDate piuTardi(const QDate& a, const QDate& b)
{
    // A null date loses to any valid one, and the result is null only when both are. This lets the
    // rules chain calls without testing each date.
    if (!a.isValid()) return b;
    if (!b.isValid()) return a;
    return b > a ? b : a;
}

// Whole months from a to b (b later), counting a month once its day is reached.
int mesiInteri(const QDate& a, const QDate& b)
{
    // From 10/01/2024 to 20/07/2024 gives 6; to 09/07/2024 the day is not yet reached, so 6 drops
    // to 5.
    int m = (b.year() - a.year()) * 12 + b.month() - a.month();
    if (b.day() < a.day()) --m;
    return m;
}

} // namespace

QDate TDataModuleAutoM::DataScadenzaRevisione(const TInfoRevisioneCalc& i)
{
    QDate r = piuAnni(i.DataImmatricolazione, 4);
    r = piuTardi(r, piuAnni(i.UltimaRevInt, 2));
    r = piuTardi(r, piuAnni(i.UltimaRevEst, 2));
    return piuTardi(r, i.ScadRevMan);
}

void TDataModuleAutoM::CalcolaInfoRevisione(TInfoRevisioneCalc& i, int Regola)
{
    if (Regola == 1) {
        i.Scadenza = DataScadenzaRevisione(i);
        return;
    }
    // The base of rules 0 and 2: four years from registration, or null when that date is missing,
    // in which case a later source alone decides.
    QDate r = piuAnni(i.DataImmatricolazione, 4);
    if (Regola == 2) {
        // The outside inspection counts unless the in-house one is at least six whole months
        // later. With 10/01/2024 outside and 20/07/2024 in house, the in-house date is taken and
        // the vehicle is due on 20/07/2026; in house on 09/07/2024 is only five months, so it is
        // due on 10/01/2026.
        QDate ultima = i.UltimaRevEst;
        if (!ultima.isValid())
            ultima = i.UltimaRevInt;
        else if (i.UltimaRevInt.isValid() && i.UltimaRevInt > ultima && mesiInteri(ultima, i.UltimaRevInt) >= 6)
            ultima = i.UltimaRevInt;
        r = piuTardi(r, piuAnni(ultima, 2));
        r = piuTardi(r, i.ScadRevMan);
    } else {
        // Rule 0 ignores the two inspection fields and the manual date and reads the first such
        // marker in the notes. Registered on 15/03/2019 with "*ULTIMA REVISIONE 20/04/2023", a
        // vehicle is due on the later of 15/03/2023 and 20/04/2025.
        static const QString marca = QStringLiteral("*ULTIMA REVISIONE ");
        const int p = i.Note.indexOf(marca);
        if (p >= 0) {
            // Exactly the ten characters after the marker are parsed. Text that is not a date
            // gives a null date and leaves the registration result standing.
            const QDate d = QDate::fromString(i.Note.mid(p + marca.size(), 10), QStringLiteral("dd/MM/yyyy"));
            r = piuTardi(r, piuAnni(d, 2));
        }
    }
    i.Scadenza = r;
}

QString TDataModuleAutoM::TestoScadenza(const QDate& s)
{
    return s.isValid() ? s.toString(QStringLiteral("MM/yyyy")) : QStringLiteral("ERRORE: DATI INSUFF.");
}

bool TDataModuleAutoM::ControlloRevisione(const QDate& s, const QDate& oggi)
{
    if (!s.isValid()) return false;
    // Only year and month count: a due date of 20/07/2026 already answers true on 01/07/2026, and
    // stays true afterwards.
    return s.year() < oggi.year() || (s.year() == oggi.year() && s.month() <= oggi.month());
}

int TDataModuleAutoM::TipoEstrazioneRevisione()
{
    const QString t = Contesto()->ValoreTabX(QStringLiteral("TipoEstrazioneRevisione"), false).trimmed();
    if (t == QLatin1String("1")) return 1;
    if (t == QLatin1String("2")) return 2;
    return 0;
}

QString TDataModuleAutoM::CodiceSuccessivo(const QString& Massimo)
{
    // An empty maximum, as from a table without vehicles, and one that is not purely a number both
    // restart the proposal at "0001".
    const QString m = Massimo.trimmed();
    bool ok = false;
    const qulonglong n = m.toULongLong(&ok);
    if (m.isEmpty() || !ok) return QStringLiteral("0001");
    // Padding to the old width keeps the leading zeros: "0041" becomes "0042", not "42".
    QString c = QString::number(n + 1).rightJustified(m.size(), QLatin1Char('0'));
    return c.left(m.size());
}

QString TDataModuleAutoM::ProponiCodiceVeicolo()
{
    plat::Transaction tr(&Contesto()->IBDatabase1);
    tr.start();
    QString massimo;
    {
        // The inner block destroys the statement before its transaction is committed.
        plat::Statement st(&Contesto()->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT MAX(CODICEVEICOLO) FROM VEICOLI"));
        st.execQuery();
        // MAX over an empty table still returns one row, holding NULL, so eof alone would not
        // reveal that there are no vehicles.
        if (!st.eof() && !st.field(0).isNull()) massimo = st.field(0).asString();
        st.close();
    }
    tr.commit();
    return CodiceSuccessivo(massimo);
}

bool TDataModuleAutoM::CodiceVeicoloUsato(const QString& Codice)
{
    Transazione2.restart();
    plat::Statement st(&Contesto()->IBDatabase1, &Transazione2);
    st.setSql(QStringLiteral("SELECT COUNT(*) FROM VEICOLI WHERE CODICEVEICOLO = :C"));
    st.setParam(QStringLiteral("C"), Codice);
    st.execQuery();
    const bool usato = !st.eof() && st.field(0).asInt64() > 0;
    st.close();
    return usato;
}

bool TDataModuleAutoM::ChiediCodiceNuovoVeicolo(QString& Codice, QWidget* parent)
{
    Codice = ProponiCodiceVeicolo();
    for (;;) {
        // InputQuery edits Codice in place, so after a warning the user finds the rejected text
        // again rather than a new proposal. Codice may therefore have changed even when the answer
        // is false.
        if (!InputQuery(QStringLiteral("Nuovo veicolo"), QStringLiteral("Inserire un codice"), Codice, parent))
            return false;
        Codice = Codice.trimmed();
        // Confirming an empty code counts as cancelling.
        if (Codice.isEmpty()) return false;
        // Ten is the width of the CODICEVEICOLO column; testing it here keeps a longer code from
        // reaching the database.
        if (Codice.size() > 10) {
            plat::messageDlg(QStringLiteral("Il codice veicolo può avere al massimo 10 caratteri"),
                             plat::MsgType::Warning, plat::mbOK, 0, parent);
            continue;
        }
        if (!CodiceVeicoloUsato(Codice)) return true;
        plat::messageDlg(QStringLiteral("Il codice inserito è già stato usato"), plat::MsgType::Warning, plat::mbOK, 0,
                         parent);
    }
}

bool TDataModuleAutoM::VerificaCampiVeicolo(const TCampiDataVeicolo& c, QString& Messaggio)
{
    Messaggio.clear();
    if (c.CodiceCliente.trimmed().isEmpty()) {
        Messaggio = QStringLiteral("È necessario impostare un codice cliente");
        return false;
    }
    // Blank is accepted because these fields are optional; an impossible day such as 31/02/2024 is
    // refused.
    auto data = [](const QString& t) {
        return t.trimmed().isEmpty() || QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid();
    };
    auto intero = [](const QString& t) {
        bool ok = true;
        if (!t.trimmed().isEmpty()) t.trimmed().toInt(&ok);
        return ok;
    };
    // All the checks are evaluated while the table is built; the loop below then reports the first
    // failure, so the row order decides which warning the user sees.
    const struct {
        bool ok;
        const char* messaggio;
    } controlli[] = {
        {data(c.DataImmatricolazione), "Impostare una data immatricolazione valida"},
        {data(c.UltimaRevInt), "Impostare una data ultima revisione interna valida"},
        {data(c.UltimaRevEst), "Impostare una data ultima revisione esterna valida"},
        {data(c.ScadRevMan), "Impostare una data scadenza revisione manuale valida"},
        {data(c.DataInizioGaranzia), "Impostare una data inizio garanzia valida"},
        {intero(c.DurataGaranzia), "Impostare una durata garanzia valida"},
        {data(c.DataAcquisto), "Impostare una data acquisto valida"},
    };
    for (const auto& k : controlli)
        if (!k.ok) {
            Messaggio = QString::fromUtf8(k.messaggio);
            return false;
        }
    return true;
}

TSelezioneVeicoli TDataModuleAutoM::SelezioneVeicoli(const TCriteriVeicoli& c, bool Attiva)
{
    TSelezioneVeicoli r;
    // This condition comes first so that the WHERE clause is complete even with no criteria.
    QStringList condizioni{QStringLiteral("CODICEVEICOLO IS NOT NULL")};
    if (Attiva) {
        const struct {
            const QString& testo;
            const char* colonna;
            bool contiene;
            bool maiuscolo;
        } criteri[] = {
            {c.Codice, "CODICEVEICOLO", false, true}, {c.Marca, "MARCA", true, true},
            {c.Modello, "MODELLO", true, false},      {c.Targa, "TARGA", true, false},
            {c.Contratto, "CODICECONTRATTO", false, true}, {c.Cliente, "CODICECLIENTE", false, false},
            {c.RagSoc, "RAGSOC", true, false},
        };
        int n = 0;
        for (const auto& k : criteri) {
            // Skipped criteria use up no number, so the parameters run P1, P2 and so on without
            // gaps. Marca "fiat" with Cliente "1000" gives "MARCA CONTAINING :P1 AND CODICECLIENTE
            // = :P2", with P1 bound to "FIAT".
            if (k.testo.isEmpty()) continue;
            const QString colonna = QString::fromLatin1(k.colonna);
            const QString parametro = QStringLiteral("P%1").arg(++n);
            QString valore = k.testo;
            valore.replace(QLatin1Char('\''), QChar(0x00B4));
            if (k.maiuscolo) valore = valore.toUpper();
            condizioni << colonna + (k.contiene ? QStringLiteral(" CONTAINING :") : QStringLiteral(" = :")) + parametro;
            r.Parametri.emplace_back(parametro, valore);
            // The summary keeps the text as typed, before the apostrophe and upper-case changes
            // made to the bound value.
            r.Riepilogo += colonna + (k.contiene ? QStringLiteral(" CONTAINING ") : QStringLiteral("=")) + k.testo +
                           QStringLiteral(";");
        }
    }
    r.Sql = QStringLiteral("SELECT * FROM VEICOLI WHERE ") + condizioni.join(QStringLiteral(" AND "));
    return r;
}

bool TDataModuleAutoM::PercorsoPdfLibretto(const QString& Cartella, const QString& Valore, QString& Percorso,
                                          QString& Messaggio)
{
    Percorso.clear();
    Messaggio.clear();
    if (Valore.trimmed().isEmpty()) {
        Messaggio = QStringLiteral("Nessun PDF Libretto assegnato");
        return false;
    }
    const QString cartella = plat::toLocalPath(Cartella.trimmed());
    if (cartella.isEmpty()) {
        Messaggio = QStringLiteral("Percorso PDF libretti non impostato (Impostazioni varie)");
        return false;
    }
    if (!QFileInfo(cartella).isDir()) {
        Messaggio = QStringLiteral("Percorso PDF libretti \"") + Cartella + QStringLiteral("\" non trovato (Impostazioni varie)");
        return false;
    }
    const QString fuori = QStringLiteral("Attenzione: il percorso iniziale del PDF deve essere\r\"") + Cartella +
                          QStringLiteral("\"");
    QString valore = plat::toLocalPath(Valore.trimmed());
    while (valore.startsWith(QLatin1Char('/'))) valore.remove(0, 1);   // stored after the folder's own separator
    // The stored text is judged before the disk is consulted, so a value pointing out of the
    // folder gets this message whether or not its file exists.
    if (!plat::staysInsideFolder(valore) || !valore.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        Messaggio = fuori;
        return false;
    }
    // The folder must be resolved too: if it is itself reached through a link, the canonical file
    // path would not begin with the path as configured.
    const QString base = QFileInfo(cartella).canonicalFilePath();
    const QString composto = plat::withTrailingSeparator(cartella) + valore;
    const QFileInfo file(composto);
    if (!file.exists()) {
        Messaggio = QStringLiteral("File \"") + composto + QStringLiteral("\" non trovato");
        return false;
    }
    // A link inside the folder may still lead outside it.
    const QString canonico = file.canonicalFilePath();
    // The separator after the base matters: without it "/doc/pdf2/a.pdf" would pass as lying
    // inside "/doc/pdf". The extension is tested again because a link named ".pdf" may resolve to
    // another kind of file, and isFile refuses a folder with such a name.
    if (base.isEmpty() || !canonico.startsWith(plat::withTrailingSeparator(base)) || !file.isFile() ||
        !canonico.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        Messaggio = fuori;
        return false;
    }
    Percorso = canonico;
    return true;
}

} // namespace warf
