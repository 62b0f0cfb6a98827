// The import wizard of a received invoice, driven as a user does: files
// written in the shapes senders use, the pages' refusals and the import.
#include "ArchivioRicevute.h"

#include "einvoicing/ricevute/ImportFtXMLForm.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ricevute_prova::ArchivioRicevute;

struct Linea {
    QString descrizione;
    double quantita, prezzo, aliquota;
    QString natura;
};
struct Pagamento {
    QDate data;
    double importo;
    QString modalita = QStringLiteral("MP05");
};
struct FileFattura {
    QString td = QStringLiteral("TD01");
    QString numero = QStringLiteral("FT-77");
    QDate data = QDate(2025, 3, 10);
    QString pivaCedente = QStringLiteral("09876540015");
    QString pivaCommittente = QStringLiteral("01234567890");
    QString indirizzoCommittente = QStringLiteral("VIA GARIBALDI");
    QString civicoCommittente = QStringLiteral("10");
    QList<Linea> linee{{QStringLiteral("Merce"), 2, 50, 22, {}}};
    QList<Pagamento> pagamenti;
    double cassa = 0;
    int corpi = 1;
};

QString importo(double v) { return QString::number(v, 'f', 2); }

// A file as senders write them: a byte-order mark, CR LF line ends,
// another root prefix.
QString testoFile(const FileFattura& f)
{
    QString corpi;
    for (int c = 1; c <= f.corpi; ++c) {
        double imponibile = 0, imposta = 0;
        QString linee, riepilogo;
        int n = 0;
        for (const Linea& l : f.linee) {
            const double t = l.quantita * l.prezzo;
            imponibile += t;
            imposta += t * l.aliquota / 100;
            linee += QStringLiteral("<DettaglioLinee><NumeroLinea>%1</NumeroLinea><Descrizione>%2 &amp; C. %7</Descrizione>"
                                    "<Quantita>%3</Quantita><PrezzoUnitario>%4</PrezzoUnitario><PrezzoTotale>%5</PrezzoTotale>"
                                    "<AliquotaIVA>%6</AliquotaIVA>%8</DettaglioLinee>\r\n")
                         .arg(++n)
                         .arg(l.descrizione, importo(l.quantita), importo(l.prezzo), importo(t), importo(l.aliquota))
                         .arg(c)
                         .arg(l.natura.isEmpty() ? QString() : QStringLiteral("<Natura>%1</Natura>").arg(l.natura));
            riepilogo += QStringLiteral("<DatiRiepilogo><AliquotaIVA>%1</AliquotaIVA>%2<ImponibileImporto>%3</ImponibileImporto>"
                                        "<Imposta>%4</Imposta></DatiRiepilogo>\r\n")
                             .arg(importo(l.aliquota),
                                  l.natura.isEmpty() ? QString() : QStringLiteral("<Natura>%1</Natura>").arg(l.natura),
                                  importo(t), importo(t * l.aliquota / 100));
        }
        QString cassa;
        if (f.cassa > 0)
            cassa = QStringLiteral("<DatiCassaPrevidenziale><TipoCassa>TC22</TipoCassa><AlCassa>4.00</AlCassa>"
                                   "<ImportoContributoCassa>%1</ImportoContributoCassa><ImponibileCassa>1000.00</ImponibileCassa>"
                                   "<AliquotaIVA>10.00</AliquotaIVA></DatiCassaPrevidenziale>")
                        .arg(importo(f.cassa));
        QString pagamenti;
        if (!f.pagamenti.isEmpty()) {
            pagamenti = QStringLiteral("<DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento>");
            for (const Pagamento& p : f.pagamenti)
                pagamenti += QStringLiteral("<DettaglioPagamento><ModalitaPagamento>%1</ModalitaPagamento>"
                                            "<DataScadenzaPagamento>%2</DataScadenzaPagamento><ImportoPagamento>%3</ImportoPagamento>"
                                            "</DettaglioPagamento>")
                                 .arg(p.modalita, p.data.toString(QStringLiteral("yyyy-MM-dd")), importo(p.importo));
            pagamenti += QStringLiteral("</DatiPagamento>");
        }
        corpi += QStringLiteral("<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>%1</TipoDocumento>"
                                "<Divisa>EUR</Divisa><Data>%2</Data><Numero>%3</Numero>%4"
                                "<ImportoTotaleDocumento>%5</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>\r\n"
                                "<DatiBeniServizi>%6%7</DatiBeniServizi>%8</FatturaElettronicaBody>\r\n")
                     .arg(f.td, f.data.toString(QStringLiteral("yyyy-MM-dd")), c == 1 ? f.numero : f.numero + QStringLiteral("-%1").arg(c),
                          cassa, importo(imponibile + imposta), linee, riepilogo, pagamenti);
    }
    return QStringLiteral("\xFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "<ns3:FatturaElettronica xmlns:ns3=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" "
                          "versione=\"FPR12\"><FatturaElettronicaHeader>\r\n"
                          "<DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdTrasmittente>"
                          "<ProgressivoInvio>1</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione>"
                          "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione>\r\n"
                          "<CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice>"
                          "</IdFiscaleIVA><Anagrafica><Denominazione>Tessiture Riunite S.r.l.</Denominazione></Anagrafica>"
                          "<RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici><Sede><Indirizzo>Via Roma 1</Indirizzo>"
                          "<CAP>13900</CAP><Comune>Biella</Comune><Provincia>BI</Provincia><Nazione>IT</Nazione></Sede>"
                          "</CedentePrestatore>\r\n"
                          "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%2</IdCodice>"
                          "</IdFiscaleIVA><Anagrafica><Denominazione>Ditta Prova</Denominazione></Anagrafica></DatiAnagrafici>"
                          "<Sede><Indirizzo>%3</Indirizzo>%4<CAP>57123</CAP><Comune>LIVORNO</Comune><Provincia>LI</Provincia>"
                          "<Nazione>IT</Nazione></Sede></CessionarioCommittente></FatturaElettronicaHeader>\r\n")
               .arg(f.pivaCedente, f.pivaCommittente, f.indirizzoCommittente,
                    f.civicoCommittente.isEmpty() ? QString() : QStringLiteral("<NumeroCivico>%1</NumeroCivico>").arg(f.civicoCommittente)) +
           corpi + QStringLiteral("</ns3:FatturaElettronica>\r\n");
}

class ImportFtXML : public ArchivioRicevute {
protected:
    void SetUp() override
    {
        ArchivioRicevute::SetUp();
        for (const auto& [n, v] : {std::pair{"FTE_PICedente", "01234567890"}, std::pair{"FTE_IndirizzoCedente", "Via Garibaldi"},
                                   std::pair{"FTE_CivicoCedente", "10"}, std::pair{"FTE_CittaCedente", "Livorno"},
                                   std::pair{"FTE_ProvinciaCedente", "LI"}, std::pair{"FTE_CapCedente", "57123"},
                                   std::pair{"FTE_NazioneCedente", "IT"}, std::pair{"FTE_TipoDocImport", "FTA"}})
            impostazione(QLatin1String(n), QLatin1String(v));
        sql(QStringLiteral("UPDATE FORNITO SET PI = '09876540015', CODIVAABITUALE = 22 WHERE CODICE = '2000'"));
        // Three monthly instalments by bank transfer, or one at 30 days by cash.
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, NUMERORATE, "
                           "DIFFGGRATA1DADECORR, INTERVALLOMESITRARATE, MODALITAPAGAMENTO) VALUES (4, 'Tre rate', 2, 0, 3, 30, 1, 'MP05')"));
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, NUMERORATE, "
                           "DIFFGGRATA1DADECORR, INTERVALLOMESITRARATE, MODALITAPAGAMENTO) VALUES (5, 'Contanti 30', 1, 0, 1, 30, 1, 'MP12')"));
        sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = 5 WHERE CODICE = '2000'"));
    }

    QString scrivi(const FileFattura& f, const QString& nome = QStringLiteral("fattura.xml"))
    {
        const QString percorso = dir.path() + QLatin1Char('/') + nome;
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testoFile(f).toUtf8());
        return percorso;
    }

    // The wizard on the file, its messages recorded; dialogs answer OK.
    std::unique_ptr<warf::TImportFtXMLForm> apri(const QString& file)
    {
        auto w = std::make_unique<warf::TImportFtXMLForm>(nullptr, &dm(), file);
        return w;
    }

    QTemporaryDir dir;
    int nImportate = 0;   // invoices of supplier 2000 so far
};

// A file our fixture's supplier sends: a line at 22 % and one payment equal
// to what the supplier's usual payment gives (one instalment a month on),
// with the supplier's modality.
FileFattura fileNormale()
{
    FileFattura f;
    f.pagamenti = {{QDate(2025, 4, 10), 122, QStringLiteral("MP12")}};
    return f;
}

TEST_F(ImportFtXML, AperturaControlliDiIdentitaEPagineSoloInAvanti)
{
    {
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), dir.path() + QStringLiteral("/manca.xml"));
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_TRUE(msg.texts().first().startsWith(QStringLiteral("Impossibile caricare il file:"))) << msg.texts().first().toStdString();
        EXPECT_FALSE(w.Letto());
        EXPECT_FALSE(w.ButtonAvanti1->isEnabled());
    }
    FileFattura f = fileNormale();
    f.pivaCommittente = QStringLiteral("09876543210");
    // "Via Garibaldi" and civic 10 against "VIA GARIBALDI, 10": no address notice.
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral(
                               "ERRORE: Si sta cercando di acquisire una fattura dove il COMMITTENTE non è la ditta corrente (campo PI).")});
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.Documento.Righe().size(), 1);
    EXPECT_EQ(w.Documento.Riga(0).Descrizione, QStringLiteral("Merce & C. 1"));
    // A tab click never changes page.
    w.show();
    QTabBar* tab = w.PageControl1->tabBar();
    const QPoint p = tab->tabRect(3).center();
    QMouseEvent premi(QEvent::MouseButtonPress, p, tab->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tab, &premi);
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
}

TEST_F(ImportFtXML, PropostaDelTipoDocumento)
{
    sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, FATTURANOTACREDITO) "
                       "VALUES ('AUT', 'FCAR1', 'Autofattura', 'F', '1', 'TD24')"));
    const struct {
        const char* td;
        const char* tipoImport;
        const char* proposta;
    } casi[] = {{"TD01", "FTA", "FTA"}, {"TD01", "", ""}, {"TD04", "FTA", "NCA"}, {"TD24", "FTA", "AUT"}, {"TD07", "FTA", ""}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.td);
        sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'FTE_TipoDocImport'").arg(QLatin1String(c.tipoImport)));
        nuovoModulo();
        FileFattura f = fileNormale();
        f.td = QLatin1String(c.td);
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        EXPECT_EQ(w.ComboBoxTipoDocVelmora->currentText(), QLatin1String(c.proposta));
        const QString errore = QStringLiteral(
            "ERRORE: TROVATO TIPO DOCUMENTO PER IL QUALE NON SONO STATE FATTE CODIFICHE APPROPRIATE NEL PROGRAMMA");
        EXPECT_EQ(msg.texts().contains(errore), !*c.proposta);
        if (!*c.proposta) {
            msg.clear();
            w.ButtonAvanti1->click();
            EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Selezionare un tipo documento valido")});
            EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        }
    }
}

TEST_F(ImportFtXML, FornitoreTrovatoBloccatoOSenzaCodiceIva)
{
    FileFattura f = fileNormale();
    f.pivaCedente = QStringLiteral("DE811907980");
    sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, PIESTERA, CODIVAABITUALE) VALUES ('3000', 'Estero GmbH', 'DE811907980', 22)"));
    {
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        EXPECT_EQ(w.FornitoreSelezionato(), QStringLiteral("3000"));
        EXPECT_TRUE(w.ButtonAvanti1->isEnabled());
        EXPECT_FALSE(w.GroupNuovoFornitore->isVisibleTo(&w));
    }
    // Two blocked suppliers with the VAT number: none listed.
    sql(QStringLiteral("UPDATE FORNITO SET BLOCCO = 1 WHERE CODICE = '3000'"));
    sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, PI, BLOCCO) VALUES ('3001', 'Estero 2', 'DE811907980', 1)"));
    {
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        EXPECT_TRUE(msg.texts().contains(QStringLiteral("ATTENZIONE: IL FORNITORE E' PRESENTE IN ANAGRAFICA MA BLOCCATO")));
        EXPECT_EQ(w.DBGridFornitori->rowCount(), 0);
        EXPECT_TRUE(w.LabelFornitoreBloccato->isVisibleTo(&w));
        EXPECT_TRUE(w.GroupNuovoFornitore->isVisibleTo(&w));
        EXPECT_FALSE(w.ButtonAvanti1->isEnabled());
    }
    // A supplier without habitual VAT code.
    sql(QStringLiteral("UPDATE FORNITO SET CODIVAABITUALE = NULL WHERE CODICE = '2000'"));
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(fileNormale()));
    EXPECT_TRUE(w.LabelSenzaCodIva->isVisibleTo(&w));
    w.ButtonAvanti1->click();
    EXPECT_TRUE(msg.texts().contains(QStringLiteral("Errore: bisogna assegnare un codice iva abituale al fornitore")));
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
}

TEST_F(ImportFtXML, RiconoscimentoCodiciIvaECassa)
{
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (5, 22, 'Iva 22 bis')"));
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (14, 10, 'Iva 10 bis')"));
    sql(QStringLiteral("UPDATE FORNITO SET CODICIIVAPRIORITARI = '5,14', CODIVAABITUALE = 14 WHERE CODICE = '2000'"));
    FileFattura f = fileNormale();
    f.linee = {{QStringLiteral("Merce"), 1, 100, 22, {}},
               {QStringLiteral("Reverse"), 1, 50, 0, QStringLiteral("N6.2")},
               {QStringLiteral("Omaggio"), 1, 0, 4, {}}};
    const QString file = scrivi(f);
    for (const bool disabilitaN6 : {true, false}) {
        SCOPED_TRACE(disabilitaN6);
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'FTE_DisabilitaVerIVAN6'"));
        if (disabilitaN6) impostazione(QStringLiteral("FTE_DisabilitaVerIVAN6"), QStringLiteral("1"));
        nuovoModulo();
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        w.ButtonAvanti1->click();
        ASSERT_EQ(w.PageControl1->currentIndex(), 1);
        const QString log = w.MemoCodiciIVA->toPlainText();
        EXPECT_TRUE(log.contains(QStringLiteral("Riconoscimento con codici IVA = 5,14"))) << log.toStdString();
        EXPECT_EQ(w.Documento.Riga(0).CodiceIVA, 5);
        EXPECT_FALSE(log.contains(QStringLiteral("Omaggio")));
        EXPECT_EQ(log.contains(QStringLiteral(
                      "IVA inversione contabile non riconosciuta, verrà applicata IVA abituale - codice: 14")),
                  disabilitaN6);
        EXPECT_EQ(w.ButtonAvanti2->isEnabled(), disabilitaN6);
        if (!disabilitaN6) {
            w.EditCodIvaAlternativo->clear();
            w.ButtonRipetiRiconoscimento->click();
            EXPECT_TRUE(msg.texts().contains(QStringLiteral("Inserire un codice iva valido")));
        }
    }
    // A fund of 40,00 whose code is not recognised: the page stays.
    sql(QStringLiteral("UPDATE FORNITO SET CODICIIVAPRIORITARI = NULL, CODIVAABITUALE = 22 WHERE CODICE = '2000'"));
    nuovoModulo();
    f = fileNormale();
    f.cassa = 40;
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f, QStringLiteral("cassa.xml")));
    w.ButtonAvanti1->click();
    EXPECT_TRUE(w.GroupCodIvaCassa->isVisibleTo(&w));
    w.ButtonAvanti2->click();
    EXPECT_TRUE(w.MemoCodiciIVA->toPlainText().endsWith(QStringLiteral("Cassa previdenziale Tipo iva mancante")));
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
    w.EditCodIvaCassaPrev->setText(QStringLiteral("10"));
    w.ButtonRiconosciCassa->click();
    EXPECT_EQ(w.Documento.CodiceIVACassa, 10);
    w.ButtonAvanti2->click();
    EXPECT_EQ(w.PageControl1->currentIndex(), 2);
}

TEST_F(ImportFtXML, ScadenzeFatturaControQuelleDelFornitore)
{
    auto finoAPagina4 = [&](warf::TImportFtXMLForm& w) {
        w.ButtonAvanti1->click();
        w.ButtonAvanti2->click();
        w.ButtonAvanti3->click();
        ASSERT_EQ(w.PageControl1->currentIndex(), 3);
    };
    const QString nonCoincidono = QStringLiteral("LE SCADENZE PREVISTE DAL PAGAMENTO ASSEGNATO NON COINCIDONO CON QUELLE IN FATTURA");
    // Two instalments of 412,50 against the three of payment 4.
    sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = 4 WHERE CODICE = '2000'"));
    {
        FileFattura f;
        f.linee = {{QStringLiteral("Servizio"), 1, 825, 0, QStringLiteral("N2.2")}};
        f.pagamenti = {{QDate(2025, 4, 9), 412.5}, {QDate(2025, 5, 9), 412.5}};
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        finoAPagina4(w);
        EXPECT_EQ(w.ScadenzeFornitore().size(), 3);
        EXPECT_EQ(w.EditPagamentoEsitoConfrontoScadenze->text(), nonCoincidono);
        EXPECT_FALSE(w.ButtonAvanti4->isEnabled());
        w.RadioGroupPagamentoDiscrepanze->button(1)->click();
        EXPECT_TRUE(w.ButtonAvanti4->isEnabled());
        w.ButtonAvanti4->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), 4);
        EXPECT_EQ(w.Documento.Scadenze.size(), 2);
    }
    // Equal instalments, MP05 in the file and MP12 for the supplier.
    sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = 5 WHERE CODICE = '2000'"));
    nuovoModulo();
    for (const int scelta : {1, 2}) {
        SCOPED_TRACE(scelta);
        FileFattura f = fileNormale();
        f.numero = QStringLiteral("MP-%1").arg(scelta);
        f.pagamenti.first().modalita = QStringLiteral("MP05");
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        finoAPagina4(w);
        EXPECT_EQ(w.EditPagamentoEsitoConfrontoScadenze->text(), nonCoincidono);
        w.RadioGroupPagamentoDiscrepanze->button(scelta)->click();
        w.ButtonAvanti4->click();
        w.ButtonConferma->click();
        ASSERT_GT(w.IDImportato, 0) << msg.texts().join(QLatin1Char('\n')).toStdString();
        const QStringList note = tabella(QStringLiteral("SELECT NOTE FROM FATTURECAR WHERE ID = %1").arg(w.IDImportato));
        EXPECT_EQ(note.first().startsWith(QStringLiteral("ANOMALIA SCADENZE")), scelta == 1) << note.first().toStdString();
    }
    // No payment anywhere.
    sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = NULL WHERE CODICE = '2000'"));
    nuovoModulo();
    FileFattura f = fileNormale();
    f.pagamenti.clear();
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
    finoAPagina4(w);
    EXPECT_EQ(w.EditPagamentoEsitoConfrontoScadenze->text(),
              QStringLiteral("Impossibile procedere: si prega di specificare il tipo pagamento in anagrafica fornitore"));
    EXPECT_FALSE(w.ButtonAvanti4->isEnabled());
}

TEST_F(ImportFtXML, ConfermaImportaEDocumentoGiaAcquisito)
{
    FileFattura f = fileNormale();
    // 21 characters: stored as its last 20 with ModoContabScad "1".
    f.numero = QStringLiteral("FE/2025/NORD/00001234");
    const QString file = scrivi(f);
    auto importa = [&](QStringList& messaggi) {
        plat::ScriptedMessages msg;
        // The second import finds the instalments of the first: its notice.
        plat::ModalDriver drv([](plat::Form& form) { form.setModalResult(plat::mrOk); });
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        w.ButtonAvanti1->click();
        w.ButtonAvanti2->click();
        w.ButtonAvanti3->click();
        EXPECT_TRUE(w.ButtonAvanti4->isEnabled()) << w.EditPagamentoEsitoConfrontoScadenze->text().toStdString();
        w.ButtonAvanti4->click();
        EXPECT_TRUE(tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR WHERE CODICEFORNITORE = '2000'")).first() ==
                    QString::number(nImportate));
        w.ButtonConferma->click();
        messaggi = msg.texts();
        EXPECT_EQ(w.modalResult(), plat::mrOk);
        return w.IDImportato;
    };
    QStringList messaggi;
    const int primo = importa(messaggi);
    ASSERT_GT(primo, 0);
    ++nImportate;
    EXPECT_FALSE(messaggi.contains(QStringLiteral("Documento già acquisito")));
    EXPECT_EQ(tabella(QStringLiteral("SELECT NDOCUMENTO, TIPODOCUMENTO FROM FATTURECAR WHERE ID = %1").arg(primo)),
              QStringList{QStringLiteral("E/2025/NORD/00001234|FTA")});
    nuovoModulo();
    const int secondo = importa(messaggi);
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Documento già acquisito")));
    EXPECT_GT(secondo, primo);

    // The alternative code changed and the wizard closed unimported.
    nuovoModulo();
    {
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        w.ButtonAvanti1->click();
        w.EditCodIvaAlternativo->setText(QStringLiteral("10"));
        w.ButtonChiudi2->click();
        EXPECT_EQ(w.modalResult(), plat::mrCancel);
        EXPECT_TRUE(w.close());
    }
    nuovoModulo();
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), file);
    EXPECT_EQ(w.EditCodIvaAlternativo->text(), QStringLiteral("10"));
}

TEST_F(ImportFtXML, FileDiDueFattureImportaQuellaScelta)
{
    FileFattura f = fileNormale();
    f.corpi = 2;
    plat::ScriptedMessages msg;
    QString avviso;
    plat::ModalDriver drv([&](plat::Form& form) {
        avviso = form.caption();
        if (auto* s = form.findChild<QSpinBox*>(QStringLiteral("SpinCorpo"))) s->setValue(2);
        form.setModalResult(plat::mrOk);
    });
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
    EXPECT_EQ(avviso, QStringLiteral("Scelta fattura"));
    EXPECT_EQ(w.Documento.Numero, QStringLiteral("FT-77-2"));
    EXPECT_EQ(w.Documento.Riga(0).Descrizione, QStringLiteral("Merce & C. 2"));
}

} // namespace
