#pragma once
// The documents of the writer and reader tests: the ordinary invoice of the
// golden file fattura-ordinaria.xml and the simplified one of
// fattura-semplificata.xml, and the folder of those files.
#include "einvoicing/model/DocumentoFTE.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline QString CartellaDatiProva() { return QStringLiteral(FTE_DATI_PROVA); }

inline QByteArray LeggiFileProva(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// The day the checks take as today in these tests.
inline QDate OggiProva() { return QDate(2024, 3, 20); }

// A company seller, a buyer person in Italy with a PEC address and no
// recipient code; a line with an article code, two discounts, an order and
// a transport note; a descriptive line; the ENASARCO line; an exempt line;
// withholding, stamp, two VAT rows and the instalments TP02, TP01, TP02.
inline void DocumentoOrdinarioProva(TFTE_Documento& d)
{
    d.Azzera();
    d.Trasmittente.IdPaese = "IT";
    d.Trasmittente.IdCodice = "01234567890";
    d.ProgressivoInvio = 42;

    d.Cedente.IdCodice = "01234567890";
    d.Cedente.CodiceFiscale = "01234567890";
    d.Cedente.Denominazione = "Rossi & Figli S.r.l.";
    d.Cedente.RegimeFiscale = TFTE_RegimeFiscale::RF01;
    d.Cedente.Indirizzo = "Via Roma";
    d.Cedente.NumeroCivico = "12";
    d.Cedente.CAP = "20100";
    d.Cedente.Comune = "Milano";
    d.Cedente.Provincia = "mi";
    d.Cedente.Nazione = "IT";

    d.Cessionario.CodiceFiscale = "BNCMRA80A01F205X";
    d.Cessionario.Nome = "Mario";
    d.Cessionario.Cognome = QString::fromUtf8("D\u00B4Angelo");
    d.Cessionario.Indirizzo = "Piazza Duomo";
    d.Cessionario.NumeroCivico = "3";
    d.Cessionario.CAP = "20121";
    d.Cessionario.Comune = "Milano";
    d.Cessionario.Provincia = "MI";
    d.Cessionario.Nazione = "IT";
    d.Cessionario.PECDestinatario = "mario.bianchi@pec.it";

    d.TipoDocumento = TFTE_TipoDocumento::TD01;
    d.Divisa = "EUR";
    d.Data = QDate(2024, 3, 15);
    d.Numero = "2024/15";
    d.TipoRitenuta = TFTE_TipoRitenuta::RT02;
    d.ImportoRitenuta = 20;
    d.AliquotaRitenuta = 20;
    d.CausalePagamento = TFTE_CausalePagamento::A;
    d.BolloVirtuale = true;
    d.ImportoBollo = 2;
    d.ImportoEnasarco = 8.5;
    d.AliquotaEnasarco = 8.5;
    d.ImportoTotaleDocumento = 239.62;
    d.Causale = "Vendita merce";
    d.CausaleAggiuntiva = "Rif. ordine 5";

    TFTE_Riga sedia;
    sedia.CodiceValore = "ART001";
    sedia.Descrizione = QString::fromUtf8("Sedia in faggio \u00E8 \u20AC");
    sedia.Quantita = 4;
    sedia.UnitaMisura = "PZ";
    sedia.PrezzoUnitario = 50;
    sedia.Sconto1 = 10;
    sedia.Sconto2 = 5;
    sedia.PrezzoTotale = 171;
    sedia.AliquotaIVA = 22;
    sedia.IdOrdineAcquisto = "ORD-88";
    sedia.DataOrdineAcquisto = QDate(2024, 3, 1);
    sedia.CodiceCIG = "Z1234567890";
    sedia.NumeroDDT = "DDT 7";
    sedia.DataDDT = QDate(2024, 3, 10);
    d.AggiungiRiga(sedia);

    TFTE_Riga consegna;
    consegna.Descrizione = "Consegna al piano";
    consegna.AliquotaIVA = 22;
    consegna.Descrittiva = true;
    d.AggiungiRiga(consegna);

    TFTE_Riga enasarco;
    enasarco.Descrizione = "Contributo ENASARCO";
    enasarco.AliquotaIVA = 22;
    enasarco.RigaEnasarco = true;
    d.AggiungiRiga(enasarco);

    TFTE_Riga esente;
    esente.Descrizione = "Servizio esente";
    esente.Quantita = 1;
    esente.PrezzoUnitario = 29;
    esente.PrezzoTotale = 29;
    esente.Natura = TFTE_Natura::N4;
    d.AggiungiRiga(esente);

    d.AggiungiRiepilogoIVA({22, TFTE_Natura::Nessuna, 0, 171, 37.62, TFTE_EsigibilitaIVA::I, QString()});
    d.AggiungiRiepilogoIVA({0, TFTE_Natura::N4, 0, 29, 0, TFTE_EsigibilitaIVA::I, "Esente art. 10 DPR 633/72"});

    TFTE_RiepilogoPagamenti prima;
    prima.CondizioniPagamento = TFTE_CondizioniPagamento::TP02;
    prima.Beneficiario = "Rossi & Figli";
    prima.ModalitaPagamento = TFTE_ModalitaPagamento::MP05;
    prima.ImportoPagamento = 100;
    prima.DataScadenzaPagamento = QDate(2024, 4, 15);
    prima.IBAN = "IT60X0542811101000000123456";
    prima.ABI = "05428";
    prima.CAB = "11101";
    prima.IstitutoFinanziario = "Banca Popolare";
    d.AggiungiPagamento(prima);

    TFTE_RiepilogoPagamenti contanti;
    contanti.CondizioniPagamento = TFTE_CondizioniPagamento::TP01;
    contanti.ModalitaPagamento = TFTE_ModalitaPagamento::MP01;
    contanti.ImportoPagamento = 39.62;
    contanti.DataScadenzaPagamento = QDate(2024, 3, 15);
    d.AggiungiPagamento(contanti);

    TFTE_RiepilogoPagamenti seconda = prima;
    seconda.Beneficiario.clear();
    seconda.ImportoPagamento = 100;
    seconda.DataScadenzaPagamento = QDate(2024, 5, 15);
    seconda.BIC = "BPMOIT22XXX";
    d.AggiungiPagamento(seconda);
}

// A TD07 simplified invoice: a seller person (tax code with letters), a
// buyer company abroad, one line with a total and one without; the stamp
// duty, which the simplified file does not carry.
inline void DocumentoSemplificatoProva(TFTE_Documento& d)
{
    d.Azzera();
    d.Trasmittente.IdPaese = "IT";
    d.Trasmittente.IdCodice = "RSSMRA70A01H501U";
    d.ProgressivoInvio = 7;
    d.Cedente.IdCodice = "01234567890";
    d.Cedente.CodiceFiscale = "RSSMRA70A01H501U";
    d.Cedente.Nome = "Mario";
    d.Cedente.Cognome = "Rossi";
    d.Cedente.RegimeFiscale = TFTE_RegimeFiscale::RF19;
    d.Cedente.Indirizzo = "Via Verdi";
    d.Cedente.CAP = "00100";
    d.Cedente.Comune = "Roma";
    d.Cedente.Provincia = "RM";
    d.Cedente.Nazione = "IT";
    d.Cessionario.IdCodice = "DE123456789";
    d.Cessionario.Denominazione = QString::fromUtf8("M\u00FCller & S\u00F6hne GmbH");
    d.Cessionario.Indirizzo = "Hauptstrasse";
    d.Cessionario.NumeroCivico = "5";
    d.Cessionario.CAP = "10115";
    d.Cessionario.Comune = "Berlin";
    d.Cessionario.Nazione = "DE";
    d.TipoDocumento = TFTE_TipoDocumento::TD07;
    d.Data = QDate(2024, 3, 18);
    d.Numero = "S/3";
    d.BolloVirtuale = true;

    TFTE_Riga servizio;
    servizio.Descrizione = QString::fromUtf8("Riparazione <urgente> \u00E8");
    servizio.Quantita = 1;
    servizio.PrezzoUnitario = 120;
    servizio.PrezzoTotale = 122;
    servizio.AliquotaIVA = 22;
    d.AggiungiRiga(servizio);

    TFTE_Riga nota;
    nota.Descrizione = "Nota senza importo";
    d.AggiungiRiga(nota);

    TFTE_Riga esente;
    esente.Descrizione = "Bollo";
    esente.Quantita = 1;
    esente.PrezzoUnitario = 2;
    esente.PrezzoTotale = 2;
    esente.Natura = TFTE_Natura::N1;
    d.AggiungiRiga(esente);
}
