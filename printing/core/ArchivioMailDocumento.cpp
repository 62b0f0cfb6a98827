// The PDF archive and the mail data of a print dialog: the archive path of
// a print with its records, the account check of the mail with PDF, the
// recipients, subject, body and attached file of both mails. The keys and
// the archive policy are the kind's.
#include <QDir>
#include <QFileInfo>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/StampaDocumentoForm.h"

namespace warf {

namespace {

// An absent column and a null value both come back as the empty string, like a value made only of
// blanks, so the callers need no other test than isEmpty().
QString campo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

// The agent's address; the agents' table gets its address column when it
// has none yet (an archive older than the mail of the documents).
QString MailAgente(TTabXForm* ctx, const QString& agente)
{
    // The try covers the schema change as well as the read: a failure of either that throws a
    // standard exception gives an empty address, and the mail is composed without the agent.
    try {
        if (!EsisteCampo(ctx->IBDatabase1, QStringLiteral("AGENTI"), QStringLiteral("EMAIL"))) {
            // The column is added in a short transaction of its own, which is committed before the
            // SELECT below names EMAIL.
            const std::unique_ptr<plat::Transaction> tr = NuovaTransazioneNoWait(ctx->IBDatabase1);
            tr->start();
            // When the column can't be added the function leaves before the commit, so the SELECT
            // never runs against a table without it.
            if (!AggiungiCampoMancante(ctx->IBDatabase1, *tr, QStringLiteral("AGENTI"), QStringLiteral("EMAIL"),
                                       QStringLiteral("VARCHAR(200)")))
                return QString();
            tr->commit();
            // Work still pending on the context's transaction becomes permanent here. Retaining
            // keeps that transaction open for the statements that follow.
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commitRetaining();
        }
        QString email;
        // The callback carries the value out of the row. If no row calls it, email stays empty.
        LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT EMAIL FROM AGENTI WHERE CODICE = :C"), {{QStringLiteral("C"), agente}},
                  [&](const plat::Statement& s) { email = TestoCampo(s, "EMAIL"); });
        return email;
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

// Turns the dialog's raw settings into the form the archive functions take. AbilitaGenPDF is text
// and enables the archive only when it is exactly "1"; the two numeric flags are on only at 1, so
// a 2 reads as off.
TImpostazioniArchivio TStampaDocumentoForm::ImpostazioniArchivio() const
{
    TImpostazioniArchivio imp;
    imp.Abilitato = AbilitaGenPDF == QLatin1String("1");
    imp.IdPercorsoBase = IDPercorsoPDF;
    imp.PercorsoParziale = PercorsoParPDF;
    imp.Offset = OffsetPDF;
    imp.Organizzazione = OrganizzazionePDF == 1;
    imp.RegolaNome = RegolaNomePDF == 1;
    return imp;
}

// Reads the whole row because the subject's column can vary with the kind. Without a row the texts
// stay empty and the date invalid, while Id is set all the same. The table name can't be a bound
// parameter, so it passes through checkedIdentifier before it is joined to the SQL.
TDocumentoArchivio TStampaDocumentoForm::DocumentoArchivio(bool conRagSoc)
{
    TTabXForm* ctx = Contesto();
    const QVariantMap t = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) +
                                             QStringLiteral(" WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    TDocumentoArchivio d;
    d.Id = IdDocumento.toLongLong();
    d.Data = t.value(QStringLiteral("DATADOCUMENTO")).toDate();
    d.Numero = campo(t, "NDOCUMENTO");
    const bool fornitore = TipoCliFor == QLatin1String("F");
    d.CodiceSoggetto = CodiceSoggetto(t);
    // The subject fills the code of its own side and the other side comes from its fixed column.
    // With type "F" and no ColonnaSoggetto, the supplier is CODICEFORNITORE and the customer
    // CODICECLIENTE; with type "F" and a ColonnaSoggetto, the customer code is left empty.
    d.CodiceCliente = fornitore ? (ColonnaSoggetto.isEmpty() ? campo(t, "CODICECLIENTE") : QString()) : d.CodiceSoggetto;
    d.CodiceFornitore = fornitore ? d.CodiceSoggetto : campo(t, "CODICEFORNITORE");
    // The company name costs a second query, so it is read only on request; AbilitaGeneraPDF asks
    // for it when the name rule is on.
    if (conRagSoc && !d.CodiceSoggetto.isEmpty())
        d.RagSoc = campo(LeggiRiga(ctx, fornitore ? QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :C")
                                                  : QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :C"),
                                   {{QStringLiteral("C"), d.CodiceSoggetto}}),
                         "RAGSOC");
    return d;
}

// Returns true only when the archive is enabled, a valid path was composed and its records were
// written. On each false return percorso stays empty, so the path alone also tells the outcome.
bool TStampaDocumentoForm::AbilitaGeneraPDF(QString& percorso)
{
    percorso.clear();
    // Forgets the registration of an earlier call without undoing it, so EsitoArchivio has to
    // settle one print before the next path is asked for.
    RegistrazionePDF = TRegistrazioneArchivio{};
    const TPoliticaArchivio* p = PoliticaArchivioPDF();
    const TImpostazioniArchivio imp = ImpostazioniArchivio();
    if (!p || !imp.Abilitato) return false;
    const TDocumentoArchivio d = DocumentoArchivio(imp.RegolaNome);
    const TPercorsoArchivio dove = ComponiPercorsoArchivio(Contesto(), *p, imp, d);
    if (!dove.Valido()) return false;
    // The records are kept in the member because EsitoArchivio needs them later to undo them if
    // the file is not written.
    RegistrazionePDF = RegistraFileArchivio(Contesto(), *p, dove, d);
    if (!RegistrazionePDF.Riuscita) return false;
    percorso = dove.Percorso;
    return true;
}

// More than a getter: each call with the archive enabled can write archive records, so it should
// be called once per print and followed by EsitoArchivio. The boolean can be ignored because a
// failure leaves the path empty, and an empty FilePDFStorico makes ComponiRichiesta omit both
// archive tags.
QString TStampaDocumentoForm::PercorsoPDFStorico(TAzioneStampa azione)
{
    Q_UNUSED(azione);
    QString percorso;
    AbilitaGeneraPDF(percorso);
    return percorso;
}

// Closes what AbilitaGeneraPDF opened: the records stay if the file was written and are undone if
// not. The member is reset in both cases, so the same records can't be undone by a second call.
void TStampaDocumentoForm::EsitoArchivio(bool scritto)
{
    if (!scritto) AnnullaRegistrazioneArchivio(Contesto(), RegistrazionePDF);
    RegistrazionePDF = TRegistrazioneArchivio{};
}

// A ColonnaSoggetto set by the kind wins over TipoCliFor; only without it does "F" choose the
// supplier's column and any other value the customer's.
QString TStampaDocumentoForm::CodiceSoggetto(const QVariantMap& documento) const
{
    // The temporary Latin-1 buffer lives until the end of this full expression, long enough for
    // campo to read the pointer. Storing the pointer in a variable first would leave it dangling.
    if (!ColonnaSoggetto.isEmpty()) return campo(documento, ColonnaSoggetto.toLatin1().constData());
    return campo(documento, TipoCliFor == QLatin1String("F") ? "CODICEFORNITORE" : "CODICECLIENTE");
}

// Goes from the document to the subject's code and from there to the register, FORNITO or CLIENTI.
// An empty code ends the search before the second query.
QString TStampaDocumentoForm::FaxSoggetto()
{
    const bool fornitore = TipoCliFor == QLatin1String("F");
    const QVariantMap t = LeggiRiga(Contesto(), QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) +
                                                    QStringLiteral(" WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    const QString codice = CodiceSoggetto(t);
    if (codice.isEmpty()) return QString();
    return campo(LeggiRiga(Contesto(), fornitore ? QStringLiteral("SELECT FAX FROM FORNITO WHERE CODICE = :C")
                                                 : QStringLiteral("SELECT FAX FROM CLIENTI WHERE CODICE = :C"),
                           {{QStringLiteral("C"), codice}}),
                 "FAX");
}

// Loads ParametriMail, which DatiMail then uses for the copy address and the sender, so it must
// run before a mail with PDF. On success the password stays in the member until DatiMail wipes it;
// on failure it is wiped here, before the notice is shown.
bool TStampaDocumentoForm::ControllaMail()
{
    ParametriMail = LeggiParametriInvioMail(Contesto());
    if (ParametriMail.Completi()) return true;
    // clear() alone would only let go of the text, so the characters are overwritten first.
    ParametriMail.Password.fill(QChar(0));
    ParametriMail.Password.clear();
    Avviso(TestoParametriMailIncompleti());
    return false;
}

// Reads the mail parameters itself, so it doesn't depend on ControllaMail having run.
QString TStampaDocumentoForm::NomeFilePDFMail()
{
    const TChiaviMail* k = ChiaviMail();
    if (!k) return QString();
    TTabXForm* ctx = Contesto();
    const TParametriInvioMail p = LeggiParametriInvioMail(ctx);
    const QString nome = ValoreMail(ctx, p, k->NomeFile);
    // The name is returned as set when it is empty, when the kind has no key for number and date,
    // or when that setting isn't "1". Only past this line is the document read.
    if (nome.isEmpty() || k->AggNumData.isEmpty() || ValoreMail(ctx, p, k->AggNumData) != QLatin1String("1")) return nome;
    QString numero;
    QDate data;
    LeggiRiga(ctx->IBDatabase1,
              QStringLiteral("SELECT NDOCUMENTO, DATADOCUMENTO FROM ") + checkedIdentifier(TabellaDocumento) +
                  QStringLiteral(" WHERE ID = :ID"),
              {{QStringLiteral("ID"), IdDocumento.toLongLong()}}, [&](const plat::Statement& s) {
                  numero = TestoCampo(s, "NDOCUMENTO");
                  data = s.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
              });
    return NomeFileConNumeroData(nome, numero, data);
}

QString TStampaDocumentoForm::ComponiOggettoMail()
{
    const TChiaviMail* k = ChiaviMail();
    // The LEFT JOIN keeps the document's row when its line and type have no TIPIDOC entry: date
    // and number still arrive, and only OGGETTOMAIL is empty.
    const QVariantMap t = LeggiRiga(Contesto(), QStringLiteral("SELECT T.DATADOCUMENTO, T.NDOCUMENTO, D.OGGETTOMAIL FROM ") +
                                                    checkedIdentifier(TabellaDocumento) +
                                                    QStringLiteral(" T LEFT JOIN TIPIDOC D ON D.LINEA = T.LINEA AND "
                                                                   "D.TIPODOCUMENTO = T.TIPODOCUMENTO WHERE T.ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    const QString predefinito = k ? Contesto()->ValoreTabX(k->Oggetto, false) : QString();
    // A kind without mail keys counts as one with texts by type, so the document type's subject is
    // still passed on.
    const bool delTipo = !k || k->TestiDelTipo;
    // Without texts by type the failure names the mail settings as the
    // body's does.
    return ComponiTestoInvioMail(ModuloDocumenti(), delTipo ? TTestoMail::Oggetto : TTestoMail::Corpo,
                                 delTipo ? t.value(QStringLiteral("OGGETTOMAIL")).toString() : QString(), predefinito,
                                 t.value(QStringLiteral("DATADOCUMENTO")).toDate(), campo(t, "NDOCUMENTO"));
}

QString TStampaDocumentoForm::ComponiTestoMail()
{
    const TChiaviMail* k = ChiaviMail();
    const QString predefinito = k ? Contesto()->ValoreMTabX(k->Corpo, false) : QString();
    // A body to be used as it stands returns before the document is read, with no date or number
    // worked into it.
    if (k && k->CorpoTalQuale) return predefinito;
    const QVariantMap t = LeggiRiga(Contesto(), QStringLiteral("SELECT T.DATADOCUMENTO, T.NDOCUMENTO, D.TESTOMAIL FROM ") +
                                                    checkedIdentifier(TabellaDocumento) +
                                                    QStringLiteral(" T LEFT JOIN TIPIDOC D ON D.LINEA = T.LINEA AND "
                                                                   "D.TIPODOCUMENTO = T.TIPODOCUMENTO WHERE T.ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    const bool delTipo = !k || k->TestiDelTipo;
    return ComponiTestoInvioMail(ModuloDocumenti(), TTestoMail::Corpo, delTipo ? t.value(QStringLiteral("TESTOMAIL")).toString() : QString(),
                                 predefinito, t.value(QStringLiteral("DATADOCUMENTO")).toDate(), campo(t, "NDOCUMENTO"));
}

// Fills mail in place. Recipients, texts and sender are set only for the mail with PDF, the
// attached file for the other actions too; without mail keys nothing is touched.
void TStampaDocumentoForm::DatiMail(TAzioneStampa azione, TDatiMail& mail)
{
    const TChiaviMail* k = ChiaviMail();
    if (!k) return;
    TTabXForm* ctx = Contesto();
    if (azione == TAzioneStampa::MailPDF) {
        // Recipients.
        const QVariantMap t = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) +
                                                 QStringLiteral(" WHERE ID = :ID"),
                                        {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
        const bool fornitore = TipoCliFor == QLatin1String("F");
        const QString codice = CodiceSoggetto(t);
        // Without a subject code the map is empty, so the address rule receives three empty
        // addresses instead of a query on an empty code.
        const QVariantMap s = codice.isEmpty()
                                  ? QVariantMap()
                                  : LeggiRiga(ctx, fornitore ? QStringLiteral("SELECT EMAIL, MAILFATTURAZIONE, MAILORDINI FROM FORNITO WHERE CODICE = :C")
                                                             : QStringLiteral("SELECT EMAIL, MAILFATTURAZIONE, MAILORDINI FROM CLIENTI WHERE CODICE = :C"),
                                              {{QStringLiteral("C"), codice}});
        QString indirizzi = IndirizzoPerRegola(ctx->ValoreTabX(k->MailDef, false), campo(s, "EMAIL"), campo(s, "MAILFATTURAZIONE"),
                                               campo(s, "MAILORDINI"), k->RipiegoSuEmail);
        // The setting holds this wording itself, so the text must match exactly, apart from blanks
        // at the ends. The agent is added after the subject's address and before the copy address.
        if (!k->MailAgg.isEmpty() && ctx->ValoreTabX(k->MailAgg, false).trimmed() == QLatin1String("Mail agente documento") &&
            !campo(t, "AGENTE").isEmpty())
            indirizzi = AccodaIndirizzo(indirizzi, MailAgente(ctx, campo(t, "AGENTE")));
        indirizzi = AccodaIndirizzo(indirizzi, ParametriMail.MailPerConoscenza);
        mail.Indirizzo = indirizzi;
        mail.Allegati = AllegatiMail();
        mail.Oggetto = ComponiOggettoMail();
        mail.Corpo = ComponiTestoMail();
        ImpostaMittenteMail(ParametriMail, mail);
        // Has to come after ImpostaMittenteMail, which reads these parameters. QString detaches
        // before it is written to, so a copy held by mail keeps its text.
        ParametriMail.Password.fill(QChar(0));
        ParametriMail.Password.clear();
    }
    // The attached file.
    const TParametriInvioMail p = LeggiParametriInvioMail(ctx);
    const QString nome = NomeFileAllegato();
    const QString percorso = ComponiPercorsoFileMail(ValoreMail(ctx, p, k->Percorso), ctx->GetV(QStringLiteral("TempDir")), nome,
                                                     azione == TAzioneStampa::MailXLS);
    // Leaving here, or when the folder can't be made, doesn't fail the mail: FileAllegato is left
    // as it was and the data set above stay.
    if (percorso.isEmpty()) return;
    const QString cartella = QFileInfo(percorso).path();
    if (!QFileInfo(cartella).isDir() && !QDir().mkpath(cartella)) return;
    mail.FileAllegato = percorso;
}

} // namespace warf
