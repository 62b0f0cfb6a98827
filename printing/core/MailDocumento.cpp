/*
 * Turns the company's mail settings and a document's data into the parts of a mail request:
 * setting names, sender account, recipients, subject, body and attachment path.
 * LeggiParametriInvioMail comes first, because its result steers the others: PerUtente decides how
 * ValoreMail reads a setting, and AppInvioMail decides what Completi demands and what
 * ImpostaMittenteMail copies. The address, file name and path functions depend on their arguments
 * alone, while ComponiTestoInvioMail can also show a warning.
 */
#include "printing/core/MailDocumento.h"

#include <QDir>
#include <QFileInfo>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

namespace {

// A missing or non-numeric setting counts as 0: " 25 " gives 25, "" and "25a" give 0. For
// AppInvioMail this means that an unset value selects the mode that needs a full account.
int intero(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The suffix completes each setting name, so "FT" gives "OggettoMailFT". With conAgg false,
// MailAgg and AggNumData stay empty, the mark of a kind without those settings.
TChiaviMail chiavi(const char* suf, bool conAgg)
{
    const QString s = QString::fromLatin1(suf);
    TChiaviMail c;
    c.MailDef = QStringLiteral("MailDef") + s;
    c.Oggetto = QStringLiteral("OggettoMail") + s;
    c.Corpo = QStringLiteral("CorpoMail") + s;
    c.Percorso = QStringLiteral("PercorsoFilePDF") + s;
    c.NomeFile = QStringLiteral("NomeFilePDF") + s;
    if (conAgg) {
        c.MailAgg = QStringLiteral("MailAgg") + s;
        c.AggNumData = QStringLiteral("AggNumDataNomeFilePDF") + s;
    }
    return c;
}

} // namespace

bool TParametriInvioMail::Completi() const
{
    if (AppInvioMail != 0) return true;
    // Either the sender's name or the address is enough, but user, password and server must each
    // be present.
    return (!MittenteNome.isEmpty() || !MittenteIndirizzo.isEmpty()) && !Utente.isEmpty() && !Password.isEmpty() &&
           !Smtp.isEmpty();
}

const TChiaviMail& ChiaviMailDDT(bool carico)
{
    // Both sets are built once, on the first call, and live until the program ends, so callers may
    // keep the returned reference.
    static const TChiaviMail uscita = chiavi("DDT", true);
    static const TChiaviMail entrata = chiavi("DCAR", false);
    return carico ? entrata : uscita;
}

const TChiaviMail& ChiaviMailFatture(bool acquisto)
{
    static const TChiaviMail vendita = chiavi("FT", true);
    static const TChiaviMail acq = chiavi("FCAR", false);
    return acquisto ? acq : vendita;
}

const TChiaviMail& ChiaviMailOrdC()
{
    static const TChiaviMail c = chiavi("ORDC", false);
    return c;
}

const TChiaviMail& ChiaviMailOrdF()
{
    static const TChiaviMail c = [] {
        TChiaviMail k = chiavi("ORDF", false);
        // Set by hand because this name ends in "OrdF", not in the "ORDF" of the other keys;
        // passing true to chiavi would give another spelling and fill MailAgg as well.
        k.AggNumData = QStringLiteral("AggNumDataNomeFilePDFOrdF");
        return k;
    }();
    return c;
}

const TChiaviMail& ChiaviMailCorr()
{
    static const TChiaviMail c = [] {
        TChiaviMail k = chiavi("CORR", false);
        k.RipiegoSuEmail = false;
        k.TestiDelTipo = false;
        k.CorpoTalQuale = true;
        return k;
    }();
    return c;
}

QString ValoreMail(TTabXForm* ctx, const TParametriInvioMail& p, const QString& chiave)
{
    // Names outside this list are read from the general settings even when PerUtente is true:
    // "PercorsoFilePDFDDT" can differ by user, "PercorsoFilePDFORDC" cannot.
    static const QStringList perUtente{QStringLiteral("AppInvioMail"), QStringLiteral("MailPerConoscenza"),
                                       QStringLiteral("ProgrammaMail"), QStringLiteral("PercorsoFilePDFDDT"),
                                       QStringLiteral("PercorsoFilePDFFT"), QStringLiteral("NomeFilePDFDDT"),
                                       QStringLiteral("NomeFilePDFFT"), QStringLiteral("AggNumDataNomeFilePDFDDT"),
                                       QStringLiteral("AggNumDataNomeFilePDFFT")};
    if (p.PerUtente && perUtente.contains(chiave)) return ctx->ValoreTabXUserCheckGen(chiave).trimmed();
    return ctx->ValoreTabX(chiave, false).trimmed();
}

TParametriInvioMail LeggiParametriInvioMail(TTabXForm* ctx)
{
    TParametriInvioMail p;
    auto v = [&](const char* k) { return ctx->ValoreTabX(QString::fromLatin1(k), false).trimmed(); };
    // Must be set before the ValoreMail calls below, which receive p and test this flag.
    p.PerUtente = v("CriteriParMail") == QLatin1String("U");
    p.MittenteNome = v("DescrAccountSegnala");
    p.MittenteIndirizzo = v("IndirizzoSegnala");
    p.Utente = v("NomeAccountSegnala");
    // Read without trimming, unlike the other values, so blanks at either end of the password are
    // kept.
    p.Password = ctx->ValoreTabX(QStringLiteral("PasswordSegnala"), false);
    // User and password are replaced as a pair: if just one is missing, both come from the second
    // account, so the two accounts are never mixed.
    if (p.Utente.isEmpty() || p.Password.isEmpty()) {
        p.Utente = v("NomeAccAutSegnala");
        p.Password = ctx->ValoreTabX(QStringLiteral("PwdAccAutSegnala"), false);
    }
    p.Smtp = v("SmtpSegnala");
    p.Porta = intero(v("PortaSmtpSegnala"));
    p.AppInvioMail = intero(ValoreMail(ctx, p, QStringLiteral("AppInvioMail")));
    p.ProgrammaMail = ValoreMail(ctx, p, QStringLiteral("ProgrammaMail"));
    p.MailPerConoscenza = ValoreMail(ctx, p, QStringLiteral("MailPerConoscenza"));
    return p;
}

QString TestoParametriMailIncompleti()
{
    return QStringLiteral("Come opzione \"Applicazione da usare per l'invio mail\" è stata scelta \"Usa Combit\".") +
           QLatin1Char('\n') +
           QStringLiteral("In questa modalità vengono usati i parametri \"Parametri configurazione invio mail\" della linguetta "
                          "\"Segnala Ft.\" in Impostazioni | Invio mail documenti.") +
           QLatin1Char('\n') + QStringLiteral("Tali parametri sono incompleti: impossibile effettuare l'invio e-mail");
}

QString IndirizzoPerRegola(const QString& regola, const QString& email, const QString& mailFatture, const QString& mailOrdini,
                           bool ripiego)
{
    const QString r = regola.trimmed();
    // Without ripiego a blank specific address stays empty, and the caller gets no recipient from
    // this rule.
    auto oppure = [&](const QString& a) { return a.trimmed().isEmpty() && ripiego ? email.trimmed() : a.trimmed(); };
    // Rule names are compared with exact case, and this branch gives the main address whatever
    // ripiego says.
    if (r.isEmpty() || r == QLatin1String("Mail principale")) return email.trimmed();
    if (r == QLatin1String("Mail fatture")) return oppure(mailFatture);
    if (r == QLatin1String("Mail ordini")) return oppure(mailOrdini);
    return QString();
}

QString AccodaIndirizzo(const QString& lista, const QString& indirizzo)
{
    const QString a = indirizzo.trimmed();
    // A blank address leaves the list as it was, so no stray ";" appears. Duplicates are not
    // looked for: "A" added to "A" gives "A;A".
    if (a.isEmpty()) return lista;
    return lista.isEmpty() ? a : lista + QLatin1Char(';') + a;
}

QString NomeFileConNumeroData(const QString& nome, const QString& numero, const QDate& data)
{
    // Only the last dot starts the extension: "Bolla.v2.pdf" splits into "Bolla.v2" and ".pdf".
    // Without a dot, number and date go at the very end.
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = punto < 0 ? nome : nome.left(punto);
    const QString estensione = punto < 0 ? QString() : nome.mid(punto);
    return base + QLatin1Char('_') + NormalizzaPerNomeFile(numero.trimmed()) + QLatin1Char('_') +
           data.toString(QStringLiteral("dd_MM_yyyy")) + estensione;
}

QString ComponiPercorsoFileMail(const QString& cartella, const QString& tempDir, const QString& nome, bool foglio)
{
    if (nome.trimmed().isEmpty()) return QString();
    QString c = cartella.trimmed();
    // Done before the tests below, which look for "/" alone.
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty folder counts as relative and so becomes the temporary folder itself. Folder "PDF"
    // with "C:\Temp" and "Bolla.pdf" gives "C:/Temp/PDF/Bolla.pdf", or "C:/Temp/PDF/Bolla" when
    // foglio is true.
    if (!QDir::isAbsolutePath(c)) {
        QString t = tempDir.trimmed();
        if (t.isEmpty()) return QString();
        t.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!t.endsWith(QLatin1Char('/'))) t += QLatin1Char('/');
        while (c.startsWith(QLatin1Char('/'))) c.remove(0, 1);
        c = t + c;
    }
    if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
    QString p = c + nome.trimmed();
    if (foglio && p.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) p.chop(4);
    return p;
}

QString ComponiTestoInvioMail(TDataModuleLert* dm, TTestoMail tipo, const QString& testoTipo, const QString& predefinito,
                              const QDate& data, const QString& numero)
{
    // A text of blanks alone counts as not set. The same flag later picks which place the warning
    // names, so it must match the template really used.
    const bool delTipo = !testoTipo.trimmed().isEmpty();
    const QString modello = delTipo ? testoTipo : predefinito;
    QString r;
    try {
        dm->InterpretaTagInvioDoc(modello, data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString(), numero.trimmed(), r);
        return r;
    } catch (const ErroreDocumento& e) {
        // Only ErroreDocumento is handled here; any other exception reaches the caller.
        QString dove;
        if (tipo == TTestoMail::Oggetto)
            dove = QStringLiteral("Verificare la configurazione dell'oggetto mail da inviare ") +
                   (delTipo ? QStringLiteral("nel tipo documento") : QStringLiteral("nelle impostazioni di invio mail"));
        else
            dove = delTipo ? QStringLiteral("Verificare la configurazione del testo mail da inviare nel tipo documento")
                           : QStringLiteral("Verificare la configurazione del testo mail da inviare nelle impostazioni di invio mail");
        Avviso(e.text() + QLatin1Char('\n') + dove);
        return QString();
    }
}

void ImpostaMittenteMail(const TParametriInvioMail& p, TDatiMail& mail)
{
    mail.Programma = p.ProgrammaMail;
    mail.UsaDefault = QString::number(p.AppInvioMail);
    // When another application sends the mail, the account fields of the request are left
    // untouched and the password is not copied into it.
    if (p.AppInvioMail != 0) return;
    mail.MittenteNome = p.MittenteNome;
    mail.MittenteIndirizzo = p.MittenteIndirizzo;
    mail.Utente = p.Utente;
    mail.Password = p.Password;
    mail.Smtp = p.Smtp;
    mail.Porta = QString::number(p.Porta);
}

} // namespace warf
