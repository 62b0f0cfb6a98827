// The transport note's PDF archive and mail data: the archive path of a
// print with its records, the account check of the mail with PDF, the
// recipients, subject, body and attached file of both mails, and the
// PDF-only generators.
#include <QDir>
#include <QFileInfo>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/LetturaStampa.h"
#include "printing/notes/StDDTForm.h"

namespace warf {

namespace {

QString campo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

// The agent's address; the agents' table gets its address column when it
// has none yet (an archive older than the mail of the documents).
QString MailAgente(TTabXForm* ctx, const QString& agente)
{
    try {
        if (!EsisteCampo(ctx->IBDatabase1, QStringLiteral("AGENTI"), QStringLiteral("EMAIL"))) {
            const std::unique_ptr<plat::Transaction> tr = NuovaTransazioneNoWait(ctx->IBDatabase1);
            tr->start();
            if (!AggiungiCampoMancante(ctx->IBDatabase1, *tr, QStringLiteral("AGENTI"), QStringLiteral("EMAIL"),
                                       QStringLiteral("VARCHAR(200)")))
                return QString();
            tr->commit();
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commitRetaining();
        }
        QString email;
        LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT EMAIL FROM AGENTI WHERE CODICE = :C"), {{QStringLiteral("C"), agente}},
                  [&](const plat::Statement& s) { email = TestoCampo(s, "EMAIL"); });
        return email;
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

TImpostazioniArchivio TStDDTForm::impostazioniArchivio() const
{
    TImpostazioniArchivio imp;
    imp.Abilitato = AbilitaGenPDF == QLatin1String("1") && !ModalitaStampa2;
    imp.IdPercorsoBase = IDPercorsoPDF;
    imp.PercorsoParziale = PercorsoParPDF;
    imp.Offset = OffsetPDF;
    imp.Organizzazione = OrganizzazionePDF == 1;
    imp.RegolaNome = RegolaNomePDF == 1;
    return imp;
}

TDocumentoArchivio TStDDTForm::documentoArchivio(bool conRagSoc)
{
    TTabXForm* ctx = Contesto();
    const QVariantMap t = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) +
                                             QStringLiteral(" WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    TDocumentoArchivio d;
    d.Id = IdDocumento.toLongLong();
    d.Data = t.value(QStringLiteral("DATADOCUMENTO")).toDate();
    d.Numero = campo(t, "NDOCUMENTO");
    d.CodiceCliente = campo(t, "CODICECLIENTE");
    d.CodiceFornitore = campo(t, "CODICEFORNITORE");
    const bool fornitore = TipoCliFor == QLatin1String("F");
    d.CodiceSoggetto = fornitore ? d.CodiceFornitore : d.CodiceCliente;
    if (conRagSoc && !d.CodiceSoggetto.isEmpty())
        d.RagSoc = campo(LeggiRiga(ctx, fornitore ? QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :C")
                                                  : QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :C"),
                                   {{QStringLiteral("C"), d.CodiceSoggetto}}),
                         "RAGSOC");
    return d;
}

bool TStDDTForm::AbilitaGeneraPDF(QString& percorso)
{
    percorso.clear();
    RegistrazionePDF = TRegistrazioneArchivio{};
    const TImpostazioniArchivio imp = impostazioniArchivio();
    if (!imp.Abilitato) return false;
    const TDocumentoArchivio d = documentoArchivio(imp.RegolaNome);
    const TPoliticaArchivio& p = PoliticaArchivioPDFDDT(Carico);
    const TPercorsoArchivio dove = ComponiPercorsoArchivio(Contesto(), p, imp, d);
    if (!dove.Valido()) return false;
    RegistrazionePDF = RegistraFileArchivio(Contesto(), p, dove, d);
    if (!RegistrazionePDF.Riuscita) return false;
    percorso = dove.Percorso;
    return true;
}

QString TStDDTForm::PercorsoPDFStorico(TAzioneStampa azione)
{
    Q_UNUSED(azione);
    QString percorso;
    AbilitaGeneraPDF(percorso);
    return percorso;
}

void TStDDTForm::EsitoArchivio(bool scritto)
{
    // Rows that point at a file the library did not write are taken back.
    if (!scritto) AnnullaRegistrazioneArchivio(Contesto(), RegistrazionePDF);
    RegistrazionePDF = TRegistrazioneArchivio{};
}

bool TStDDTForm::ControllaMail()
{
    ParametriMail = LeggiParametriInvioMail(Contesto());
    if (ParametriMail.Completi()) return true;
    ParametriMail.Password.fill(QChar(0));
    ParametriMail.Password.clear();
    Avviso(TestoParametriMailIncompleti());
    return false;
}

QString TStDDTForm::GetNomeFilePDFDDT()
{
    TTabXForm* ctx = Contesto();
    const TParametriInvioMail p = LeggiParametriInvioMail(ctx);
    const QString nome = ValoreMail(ctx, p, QStringLiteral("NomeFilePDFDDT"));
    if (nome.isEmpty() || ValoreMail(ctx, p, QStringLiteral("AggNumDataNomeFilePDFDDT")) != QLatin1String("1")) return nome;
    QString numero;
    QDate data;
    LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT NDOCUMENTO, DATADOCUMENTO FROM DDT WHERE ID = :ID"),
              {{QStringLiteral("ID"), IdDocumento.toLongLong()}}, [&](const plat::Statement& s) {
                  numero = TestoCampo(s, "NDOCUMENTO");
                  data = s.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
              });
    return NomeFileConNumeroData(nome, numero, data);
}

QString TStDDTForm::ComponiOggettoMail()
{
    const QVariantMap t = LeggiRiga(Contesto(), QStringLiteral("SELECT T.DATADOCUMENTO, T.NDOCUMENTO, D.OGGETTOMAIL FROM ") +
                                                    checkedIdentifier(TabellaDocumento) +
                                                    QStringLiteral(" T LEFT JOIN TIPIDOC D ON D.LINEA = T.LINEA AND "
                                                                   "D.TIPODOCUMENTO = T.TIPODOCUMENTO WHERE T.ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    const QString predefinito = Contesto()->ValoreTabX(ChiaviMailDDT(Carico).Oggetto, false);
    return ComponiTestoInvioMail(ModuloDocumenti(), TTestoMail::Oggetto, t.value(QStringLiteral("OGGETTOMAIL")).toString(),
                                 predefinito, t.value(QStringLiteral("DATADOCUMENTO")).toDate(), campo(t, "NDOCUMENTO"));
}

QString TStDDTForm::ComponiTestoMail()
{
    const QVariantMap t = LeggiRiga(Contesto(), QStringLiteral("SELECT T.DATADOCUMENTO, T.NDOCUMENTO, D.TESTOMAIL FROM ") +
                                                    checkedIdentifier(TabellaDocumento) +
                                                    QStringLiteral(" T LEFT JOIN TIPIDOC D ON D.LINEA = T.LINEA AND "
                                                                   "D.TIPODOCUMENTO = T.TIPODOCUMENTO WHERE T.ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    const QString predefinito = Contesto()->ValoreMTabX(ChiaviMailDDT(Carico).Corpo, false);
    return ComponiTestoInvioMail(ModuloDocumenti(), TTestoMail::Corpo, t.value(QStringLiteral("TESTOMAIL")).toString(),
                                 predefinito, t.value(QStringLiteral("DATADOCUMENTO")).toDate(), campo(t, "NDOCUMENTO"));
}

void TStDDTForm::DatiMail(TAzioneStampa azione, TDatiMail& mail)
{
    TTabXForm* ctx = Contesto();
    const TChiaviMail& k = ChiaviMailDDT(Carico);
    if (azione == TAzioneStampa::MailPDF) {
        // Recipients.
        const QVariantMap t = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) +
                                                 QStringLiteral(" WHERE ID = :ID"),
                                        {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
        const bool fornitore = TipoCliFor == QLatin1String("F");
        const QString codice = fornitore ? campo(t, "CODICEFORNITORE") : campo(t, "CODICECLIENTE");
        const QVariantMap s = codice.isEmpty()
                                  ? QVariantMap()
                                  : LeggiRiga(ctx, fornitore ? QStringLiteral("SELECT EMAIL, MAILFATTURAZIONE, MAILORDINI FROM FORNITO WHERE CODICE = :C")
                                                             : QStringLiteral("SELECT EMAIL, MAILFATTURAZIONE, MAILORDINI FROM CLIENTI WHERE CODICE = :C"),
                                              {{QStringLiteral("C"), codice}});
        QString indirizzi = IndirizzoPerRegola(ctx->ValoreTabX(k.MailDef, false), campo(s, "EMAIL"), campo(s, "MAILFATTURAZIONE"),
                                               campo(s, "MAILORDINI"));
        if (!k.MailAgg.isEmpty() && ctx->ValoreTabX(k.MailAgg, false).trimmed() == QLatin1String("Mail agente documento") &&
            !campo(t, "AGENTE").isEmpty())
            indirizzi = AccodaIndirizzo(indirizzi, MailAgente(ctx, campo(t, "AGENTE")));
        indirizzi = AccodaIndirizzo(indirizzi, ParametriMail.MailPerConoscenza);
        mail.Indirizzo = indirizzi;
        mail.Oggetto = ComponiOggettoMail();
        mail.Corpo = ComponiTestoMail();
        ImpostaMittenteMail(ParametriMail, mail);
        ParametriMail.Password.fill(QChar(0));
        ParametriMail.Password.clear();
    }
    // The attached file.
    const TParametriInvioMail p = LeggiParametriInvioMail(ctx);
    const QString nome = Carico ? ctx->ValoreTabX(k.NomeFile, false).trimmed() : GetNomeFilePDFDDT();
    const QString percorso = ComponiPercorsoFileMail(ValoreMail(ctx, p, k.Percorso), ctx->GetV(QStringLiteral("TempDir")), nome,
                                                     azione == TAzioneStampa::MailXLS);
    if (percorso.isEmpty()) return;
    const QString cartella = QFileInfo(percorso).path();
    if (!QFileInfo(cartella).isDir() && !QDir().mkpath(cartella)) return;
    mail.FileAllegato = percorso;
}

bool TStDDTForm::GeneraPDFDDT_F(const QString& cartella)
{
    if (InElaborazione) return false;
    NumeroCopie = 1;
    const TDocumentoArchivio d = documentoArchivio(false);
    QString c = cartella;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!c.isEmpty() && !c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
    const QString file = c + NomeFileArchivio(PoliticaArchivioPDFDDT(false), d, false);
    bool pieno = false;
    try {
        pieno = PopolaTabelle();
    } catch (const std::exception&) {
        Errore(plat::exceptionText(std::current_exception()));
    }
    bool ok = false;
    if (pieno) {
        TDatiRichiesta dati = DatiRichiesta(TAzioneStampa::SoloPDF);
        dati.FileExport = file;
        try {
            const TEsitoKwel e = InvioStampaSostituibile()(Contesto()->GetNumUser(),
                                                           ComponiRichiesta(DescrittoreStampaDDT().Sequenze.at(TAzioneStampa::SoloPDF), dati).Testo());
            MostraEsitoKwel(e, TMessaggiKwel{}, "ShowKwel11UniFormD");
            ok = e.Tipo != TEsitoKwel::ErroreChiamata;
        } catch (const std::invalid_argument& e) {
            Errore(QStringLiteral("Richiesta di stampa non valida:") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
        }
    }
    EliminaSessioneStampa();
    return ok;
}

} // namespace warf
