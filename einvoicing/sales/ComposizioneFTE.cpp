/*
 * Builds the electronic document of one sales invoice from the database and the company settings.
 * One Composizione object reads the settings, the header, the VAT summaries, the rows and the
 * payments in that order, gathers rows and summaries in its own lists and moves the finished
 * document out. Later steps lean on earlier ones: the first summary gives descriptive lines their
 * rate and nature, and the extra charges can change the summaries before the tax is computed. The
 * rows come either from the invoice itself or from a print session, and the rest of the reading is
 * the same. The reads share one transaction, which lives as long as the object.
 */
#include "einvoicing/sales/ComposizioneFTE.h"

#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/DescrittoriTag.h"
#include "einvoicing/sales/RegoleFTE.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"

#include <map>
#include <tuple>
#include <vector>

namespace warf {

// The invoice's header with its customer, its type, its line and the
// invoice it refers to, by its key.
QString IstruzioneTestataFTE()
{
    // The customer is an inner join, so an invoice whose customer code has no match gives no row
    // and leggiTestata reports it as missing. Document type, series and linked invoice are left
    // joins, so their absence only leaves NULL columns.
    return QStringLiteral(
        "SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.PROGRESSIVOFTELETTRONICA, A.DIVISA, A.SPESEBANCARIE, "
        "A.SPESETRASPORTO, A.SPESEIMBALLO, A.PERCSCONTO, A.ARTICOLO15A, A.ARTICOLO15B, A.ARROTONDAMENTO, "
        "A.PERCENASARCO, A.ENASARCO, A.NOTE, A.PERCRITACC, A.RITACC, A.CAUSALEPAG_RITACC, A.BOLLO, "
        "A.IDFATTURARIF, A.PROTOCOLLOESAGENZIAENTRATE, A.DATAPROTESAGENZIAENTRATE, A.CODICECLIENTE, "
        "A.CEDENTE_PREST_DIVERSO, A.SCONTOMAGGIORAZIONE, A.TIPOREGIMPOSTAADEBITOTD22, A.LINEA, "
        "B.CF, B.PI, B.PIESTERA, B.RAGSOC, B.PFCOGNOME, B.PFNOME, B.INDIRIZZO, B.NUMEROCIVICO, B.CITTA, "
        "B.CAP, B.PROVINCIA, B.CODICEPAESE, B.NAZIONE, B.PEC_PERFATTURAELETTRONICA, "
        "B.SDI_PERFATTURAELETTRONICA, B.TIPOPERSONA_RITACC, B.INFO13, B.CODICEIBAN, B.DESCRIZIONEBANCA, "
        "C.FATTURANOTACREDITO, D.TESTOINTEGRATIVOFE, D.CODICEIVAART15, "
        "E.DATADOCUMENTO AS DATAFR, E.NDOCUMENTO AS NUMEROFR "
        "FROM FATTURE A JOIN CLIENTI B ON A.CODICECLIENTE = B.CODICE "
        "LEFT JOIN TIPIDOC C ON C.LINEA = A.LINEA AND C.TIPODOCUMENTO = A.TIPODOCUMENTO "
        "LEFT JOIN LINEE D ON A.LINEA = D.NOME "
        "LEFT JOIN FATTURE E ON A.IDFATTURARIF = E.ID WHERE A.ID = :ID");
}

// A transport note's row (A) to the customer-order row of the same values
// through its order movement, and that order (O).
#define FTE_DALLA_NOTA_ALL_ORDINE \
    "JOIN MOVORD M ON M.ID = A.RIFMOVORD " \
    "JOIN RIGHEORDC C ON M.RIFIDDOC = C.CODICEDOCUMENTO " \
    "AND C.CODICEARTICOLO IS NOT DISTINCT FROM A.CODICEARTICOLO " \
    "AND C.ESTENSIONECODICE IS NOT DISTINCT FROM A.ESTENSIONECODICE " \
    "AND C.DESCRIZIONE IS NOT DISTINCT FROM A.DESCRIZIONE " \
    "AND C.PREZZOUNITARIO IS NOT DISTINCT FROM A.PREZZOUNITARIO " \
    "JOIN ORDC O ON O.ID = C.CODICEDOCUMENTO "

namespace {

using namespace fte;

QString testo(plat::Query& q, const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString(); }
bool nullo(plat::Query& q, const char* c) { return q.fieldByName(QString::fromLatin1(c)).isNull(); }
// NULL counts as 0, so the callers can add and compare amounts without a test of their own.
double numero(plat::Query& q, const char* c)
{
    const plat::Field v = q.fieldByName(QString::fromLatin1(c));
    return v.isNull() ? 0.0 : v.asFloat();
}
// NULL becomes an invalid QDate, which the callers test with isValid before they write a date into
// the document.
QDate data(plat::Query& q, const char* c)
{
    const plat::Field v = q.fieldByName(QString::fromLatin1(c));
    return v.isNull() ? QDate() : v.asDate();
}

// The company settings the composition reads, once.
struct Impostazioni {
    explicit Impostazioni(TDataModuleLert& dm) : dm_(dm) {}
    QString t(const char* nome) { return dm_.ValoreTabX(QString::fromLatin1(nome), false); }
    // Only the exact text "1" switches an option on; unlike intero, no spaces are trimmed, and an
    // empty setting is off.
    bool on(const char* nome) { return t(nome) == QLatin1String("1"); }
    // The default applies when the text is no integer, an empty setting included. With a default
    // of 1, an empty text gives 1 but "0" gives 0.
    int intero(const char* nome, int predefinito)
    {
        bool ok = false;
        const int v = t(nome).trimmed().toInt(&ok);
        return ok ? v : predefinito;
    }

private:
    TDataModuleLert& dm_;
};

// What a row is matched by in the rows of its note or linked invoice
// (NULL read as empty or 0 on their side).
struct ArticoloRiga {
    QString Codice, Estensione, Descrizione;
    double Prezzo = 0;
    // Both prepared look-ups, ordineDaNota and notaDaFatturaCollegata, use these four parameter
    // names. A field added to the match needs its parameter in both statements and its place in
    // RigaDaNota's ordering.
    void Vincola(plat::Query& q) const
    {
        q.setParam(QStringLiteral("CODICE"), Codice);
        q.setParam(QStringLiteral("ESTENSIONE"), Estensione);
        q.setParam(QStringLiteral("DESCRIZIONE"), Descrizione);
        q.setParam(QStringLiteral("PREZZO"), Prezzo);
    }
};

// An invoice row as its order is looked up through its transport note: the
// note and what the row is matched by there, as read from the row itself.
struct RigaDaNota {
    qint64 Nota = 0;
    ArticoloRiga Articolo;
    // Orders by all five fields, so two rows share a map entry only when note, code, extension,
    // description and price are all equal. The price is compared exactly, which works because the
    // stored key and the searched key read the same column through numero.
    bool operator<(const RigaDaNota& b) const
    {
        const ArticoloRiga& x = Articolo;
        const ArticoloRiga& y = b.Articolo;
        return std::tie(Nota, x.Codice, x.Estensione, x.Descrizione, x.Prezzo) <
               std::tie(b.Nota, y.Codice, y.Estensione, y.Descrizione, y.Prezzo);
    }
};

// The first order of a row, as the look-up through the note orders them.
struct OrdineCliente {
    // Either value may be missing, because the look-up also returns orders with a NULL date or
    // number; ordine discards such an incomplete pair when it is applied.
    QDate Data;
    QString Numero;
};

// Tells whether the seller is the supplier instead of the company: for TD16 to TD20 whatever the
// header says, for TD22 and TD23 only when the header names a supplier, and for no other type.
bool cedenteDiverso(TFTE_TipoDocumento t, bool fornitoreIndicato)
{
    using T = TFTE_TipoDocumento;
    switch (t) {
    case T::TD16: case T::TD17: case T::TD18: case T::TD19: case T::TD20: return true;
    case T::TD22: case T::TD23: return fornitoreIndicato;
    default: return false;
    }
}

// Serves a single composition: componi moves the document out, while the row and summary lists
// keep their content, so a second call on the same object would add to the old lists. Create a new
// object for each invoice.
class Composizione {
public:
    // A key that is no number becomes 0. A session of blanks is trimmed to empty and therefore
    // means the invoice's own rows.
    Composizione(TDataModuleLert& dm, const QString& id, const QString& sessione)
        : dm_(dm), imp_(dm), id_(id.trimmed().toLongLong()), sessione_(sessione.trimmed()),
          tr_(&dm.Contesto()->IBDatabase1)
    {
    }

    // The order of the steps is binding. The settings steer how the header is read, the summaries
    // must exist before any descriptive line borrows from the first one, and aggiungiRighe has to
    // finish before CalcolaImposte because it can still change taxable amounts.
    std::unique_ptr<TFTE_Documento> componi()
    {
        doc_ = std::make_unique<TFTE_Documento>();
        leggiImpostazioni();
        leggiTestata();
        if (doc_->TipoDocumento == TFTE_TipoDocumento::TD17 || doc_->TipoDocumento == TFTE_TipoDocumento::TD18) {
            QDate d;
            QString n, messaggio;
            // The linked number and date are taken over only when the call succeeds; otherwise the
            // document goes on without them, and the message is not passed on.
            if (dm_.RiconosciDatiFTEsteraColl(int(id_), d, n, messaggio)) {
                doc_->NumeroFatturaCollegata = n;
                doc_->DataFatturaCollegata = d;
            }
        }
        if (doc_->TipoDocumento == TFTE_TipoDocumento::TD22) {
            // Maps the header's text to a number: "NellAnno" gives 1, "AnniPreced" gives 2 and
            // anything else, an empty text included, gives 0.
            doc_->RegimeTD22 = regimeTD22_ == QLatin1String("NellAnno") ? 1 : regimeTD22_ == QLatin1String("AnniPreced") ? 2 : 0;
        }
        leggiRiepiloghi();
        leggiRighe();
        aggiungiRighe();
        // Runs once all taxable amounts are final; an amount added to a summary after this point
        // would be missing from its tax and from the total.
        CalcolaImposte(riepiloghi_);
        double totale = TotaleRiepiloghi(riepiloghi_, doc_->Arrotondamento);
        // Each deduction has its own setting. With a total of 1220.00, a withholding of 200.00 and
        // an Enasarco amount of 85.00, both settings on give 935.00, and only the first gives
        // 1020.00.
        if (imp_.on("FTE_SottraiRitenuta")) totale -= ritAcc_;
        if (imp_.on("FTE_SottraiEnasarco")) totale -= doc_->ImportoEnasarco;
        doc_->ImportoTotaleDocumento = Arrotonda(2, totale);
        doc_->ImpostaRighe(righe_);
        doc_->ImpostaRiepiloghiIVA(riepiloghi_);
        leggiPagamenti();
        return std::move(doc_);
    }

private:
    // A query of the composition's own transaction.
    struct Lettura : plat::Query {
        // Binds the statement to the shared transaction and sets its parameters but does not open
        // it; the caller calls open. Being nested, the struct may reach the private members of
        // Composizione.
        Lettura(Composizione& c, const QString& sql, const ParametriSql& p)
            : plat::Query(&c.dm_.Contesto()->IBDatabase1, c.tr_.get())
        {
            ImpostaIstruzione(*this, sql, p);
        }
    };

    void leggiImpostazioni()
    {
        TFTE_Trasmittente& t = doc_->Trasmittente;
        t.IdPaese = imp_.t("FTE_NazioneCedente");
        t.IdCodice = imp_.t("FTE_CFCedente");
        t.Telefono = imp_.t("FTE_TelefonoCedente");
        t.Email = imp_.t("FTE_EmailCedente");
        doc_->SenzaQualificaRigheDescr = imp_.on("FTE_QualificaRigheDescr");
        // The setting disables the block, so its sense is reversed here: 0, an empty text or a
        // non-numeric text keeps the block on.
        doc_->BloccoNatureObsolete = imp_.intero("FTE_DisabBloccoNatureObsolete", 0) == 0;
        // Selects where the letter of intent appears: 0 in the header text and on the N3.5 lines,
        // 1 only on those lines, 2 only in the header text. Any other number shows it in neither
        // place.
        opzIntento_ = imp_.intero("FTE_OpzLetteraIntento", 0);
        piAutomatica_ = imp_.on("FTE_PIAutomaticaCliExtraUE");
        // This reference is exported unless the setting disables it, whereas the order and linked
        // invoice references below are exported only when enabled.
        rifDDT_ = !imp_.on("FTE_DisabilitaExpRifDDT");
        rifOrd_ = imp_.on("FTE_AbilitaExpRifOrd");
        rifOrdCIG_ = imp_.on("FTE_AbilitaExpRifOrdCIG");
        rifFatt_ = imp_.on("FTE_AbilitaExpRifFatt");
        senzaRigheDescr_ = imp_.on("FTE_DisabilitaExpRigheDescr");
        tipoCodArt_ = imp_.on("FTE_PersTipoCodArt");
        escludiCodArt_ = imp_.on("FTE_EscludiCodArt");
        descrEstesa_ = imp_.intero("FTE_TipoDecodificaIVA", 1) != 0;
    }

    // Fills the header part of the document and keeps in members what later steps need, because
    // the query is closed before they run.
    void leggiTestata()
    {
        Lettura q(*this, IstruzioneTestataFTE(),
            {{QStringLiteral("ID"), id_}});
        q.open();
        if (q.eof()) throw plat::DbError(QStringLiteral("Fattura %1 inesistente").arg(id_));
        TFTE_Documento& d = *doc_;
        d.ProgressivoInvio = q.fieldByName(QStringLiteral("PROGRESSIVOFTELETTRONICA")).asInteger();
        d.Cessionario.CodiceDestinatario = testo(q, "SDI_PERFATTURAELETTRONICA");
        d.Cessionario.PECDestinatario = testo(q, "PEC_PERFATTURAELETTRONICA");
        d.TipoDocumento = TipoDocumentoFattura(testo(q, "FATTURANOTACREDITO"));
        // Only a NULL currency is replaced by EUR; an empty text is passed on as it is.
        d.Divisa = nullo(q, "DIVISA") ? QStringLiteral("EUR") : testo(q, "DIVISA");
        d.Data = data(q, "DATADOCUMENTO");
        d.Numero = testo(q, "NDOCUMENTO");
        d.Arrotondamento = numero(q, "ARROTONDAMENTO");
        d.ImportoEnasarco = numero(q, "ENASARCO");
        d.AliquotaEnasarco = numero(q, "PERCENASARCO");
        d.ScontoMaggiorazione = numero(q, "SCONTOMAGGIORAZIONE");
        linea_ = testo(q, "LINEA");
        // Date, number and line together are the key by which leggiPagamenti finds the
        // instalments.
        dataDoc_ = d.Data;
        speseBancarie_ = numero(q, "SPESEBANCARIE");
        speseTrasporto_ = numero(q, "SPESETRASPORTO");
        speseImballo_ = numero(q, "SPESEIMBALLO");
        percSconto_ = numero(q, "PERCSCONTO");
        art15A_ = numero(q, "ARTICOLO15A");
        art15B_ = numero(q, "ARTICOLO15B");
        ritAcc_ = numero(q, "RITACC");
        testoSerie_ = testo(q, "TESTOINTEGRATIVOFE");
        codIvaArt15_ = testo(q, "CODICEIVAART15");
        info13_ = testo(q, "INFO13");
        ibanCliente_ = testo(q, "CODICEIBAN");
        bancaCliente_ = testo(q, "DESCRIZIONEBANCA");
        regimeTD22_ = testo(q, "TIPOREGIMPOSTAADEBITOTD22");
        dataFR_ = data(q, "DATAFR");
        numeroFR_ = testo(q, "NUMEROFR");

        // The tags of the notes, in their order.
        note_ = testo(q, "NOTE");
        // aggiungiRighe later prints note_ as descriptive lines in the state these tag calls leave
        // it, so they have to run before it.
        if (auto c = tagnote::TogliTag(note_, tagnote::TagCausaleXML)) d.CausaleAggiuntiva = *c;
        using T = TFTE_TipoDocumento;
        if (d.TipoDocumento == T::TD07 || d.TipoDocumento == T::TD08 || d.TipoDocumento == T::TD09) {
            d.ElementiRettificati = tagnote::TogliTag(note_, tagnote::TagElementiRettificati).value_or(QString());
            // The linked invoice fills NumeroFR and DataFR only for these three types; for a TD04
            // the same two columns serve as row references in leggiRighe.
            if (!testo(q, "IDFATTURARIF").isEmpty()) {
                d.NumeroFR = numeroFR_;
                d.DataFR = dataFR_;
            }
        }
        // This tag overrides the choice of seller below: with it the company stays the seller even
        // for a TD17. It is looked for whatever the document type.
        const bool emittenteCedente = tagnote::TogliTag(note_, tagnote::TagEmittenteComeCedente, true).has_value();

        // Withholding and stamp duty.
        const double percRit = numero(q, "PERCRITACC");
        // A percentage or an amount is enough on its own, so a withholding entered only as an
        // amount is still declared.
        if (percRit > 0 || ritAcc_ != 0) {
            d.TipoRitenuta = TipoRitenutaDaTesto(testo(q, "TIPOPERSONA_RITACC"));
            d.ImportoRitenuta = ritAcc_;
            d.AliquotaRitenuta = percRit;
            d.CausalePagamento = CausalePagamentoDaTesto(testo(q, "CAUSALEPAG_RITACC"));
        }
        if (testo(q, "BOLLO") == QLatin1String("Bollo")) {
            // The stamp duty is a fixed 2.00 and is not read from the invoice; the header column
            // only says whether it applies.
            d.BolloVirtuale = true;
            d.ImportoBollo = 2.0;
        }

        // Letter of intent.
        protocollo_ = testo(q, "PROTOCOLLOESAGENZIAENTRATE");
        dataProtocollo_ = data(q, "DATAPROTESAGENZIAENTRATE");
        // Options 0 and 2 put the declaration in the header; intento tests 0 and 1 for the lines,
        // so that 0 gives both.
        if (!protocollo_.isEmpty() && (opzIntento_ == 0 || opzIntento_ == 2)) {
            QString dicitura;
            dm_.ComponiDicituraLettEs(testo(q, "CODICECLIENTE"), protocollo_,
                                      dataProtocollo_.isValid() ? plat::dateToStr(dataProtocollo_) : QString(), dicitura);
            d.Causale = dicitura;
        }

        // Buyer.
        TFTE_Cessionario& c = d.Cessionario;
        // parte has to come first, because it sets the country that CapEstero and fuoriUE rely on,
        // and fuoriUE may then replace the identifier it stored.
        parte(q, c);
        CapEstero(c.Nazione, c.CAP, c.Indirizzo);
        fuoriUE(c);

        // Seller.
        const QString fornitore = testo(q, "CEDENTE_PREST_DIVERSO");
        // The supplier code is the last column needed, so the header query is closed before the
        // supplier is read with a query of its own.
        q.close();
        if (cedenteDiverso(d.TipoDocumento, !fornitore.isEmpty()) && !emittenteCedente) leggiCedenteDiverso(fornitore);
        else cedenteAzienda();
    }

    // A party of the archive (customer or supplier, same columns): its
    // identifiers, names, address and country.
    template <typename Parte>
    static void parte(plat::Query& q, Parte& p)
    {
        // A foreign VAT number takes precedence over the domestic one, which is used only when the
        // foreign column is empty.
        const QString piEstera = testo(q, "PIESTERA");
        p.IdCodice = piEstera.isEmpty() ? testo(q, "PI") : piEstera;
        p.CodiceFiscale = testo(q, "CF");
        p.Denominazione = testo(q, "RAGSOC");
        p.Nome = testo(q, "PFNOME");
        p.Cognome = testo(q, "PFCOGNOME");
        p.Indirizzo = testo(q, "INDIRIZZO");
        p.NumeroCivico = testo(q, "NUMEROCIVICO");
        p.CAP = testo(q, "CAP");
        p.Comune = testo(q, "CITTA");
        p.Provincia = testo(q, "PROVINCIA");
        p.Nazione = NazioneSoggetto({testo(q, "CODICEPAESE"), testo(q, "PI"), piEstera, testo(q, "NAZIONE")});
    }

    // A party outside the European Union gets the conventional identifier
    // when the company asks for it.
    template <typename Parte>
    void fuoriUE(Parte& p) const
    {
        // Replaces whatever identifier parte stored, even a filled one. The country must already
        // be set when this is called.
        if (!PaeseUE(p.Nazione) && piAutomatica_) p.IdCodice = QStringLiteral("OO 99999999999");
    }

    void cedenteAzienda()
    {
        TFTE_Cedente& c = doc_->Cedente;
        c.IdCodice = imp_.t("FTE_PICedente");
        c.CodiceFiscale = imp_.t("FTE_CFCedente");
        c.Denominazione = imp_.t("FTE_RagSocCedente");
        c.Nome = imp_.t("FTE_NomeCedente");
        c.Cognome = imp_.t("FTE_CognomeCedente");
        c.RegimeFiscale = RegimeFiscaleDaTesto(imp_.t("FTE_RegimeFiscaleCedente"));
        c.Indirizzo = imp_.t("FTE_IndirizzoCedente");
        c.NumeroCivico = imp_.t("FTE_CivicoCedente");
        c.CAP = imp_.t("FTE_CapCedente");
        c.Comune = imp_.t("FTE_CittaCedente");
        c.Provincia = imp_.t("FTE_ProvinciaCedente");
        c.Nazione = imp_.t("FTE_NazioneCedente");
    }

    void leggiCedenteDiverso(const QString& fornitore)
    {
        Lettura q(*this, QStringLiteral("SELECT CF, PI, PIESTERA, RAGSOC, PFNOME, PFCOGNOME, INDIRIZZO, NUMEROCIVICO, "
                                             "CAP, CITTA, PROVINCIA, CODICEPAESE, NAZIONE, REGIMEFISCALE "
                                             "FROM FORNITO WHERE CODICE = :CODICE"),
                              {{QStringLiteral("CODICE"), fornitore}});
        q.open();
        TFTE_Cedente& c = doc_->Cedente;
        // A code that matches no supplier raises nothing here and leaves the seller's fields as
        // the new document holds them.
        if (q.eof()) return;
        parte(q, c);
        // Only the length is tested: a foreign code such as "SW1A 1AA" becomes 00000, while a
        // five-character one such as 75008 is kept.
        if (c.Nazione != QLatin1String("IT") && c.CAP.size() != 5) c.CAP = QStringLiteral("00000");
        fuoriUE(c);
        c.RegimeFiscale = RegimeFiscaleDaTesto(testo(q, "REGIMEFISCALE"));
    }

    // The rows table and its condition: the invoice's rows or the print
    // session's.
    QString righe() const { return sessione_.isEmpty() ? QStringLiteral("RIGHE") : QStringLiteral("ST_FT_R"); }
    QString condizione() const
    {
        return sessione_.isEmpty() ? QStringLiteral("R.CODICEFATTURA = :CHIAVE") : QStringLiteral("R.CODICESESSIONE = :CHIAVE");
    }
    QString ordine() const { return sessione_.isEmpty() ? QStringLiteral("R.NRIGA") : QStringLiteral("R.NPAGINA, R.NRIGA"); }
    QVariant chiave() const { return sessione_.isEmpty() ? QVariant(id_) : QVariant(sessione_.toLongLong()); }
    QString descrizioneIVA() const
    {
        return descrEstesa_ ? QStringLiteral("DESCRIZIONEESTESA") : QStringLiteral("DESCRIZIONERIDOTTA");
    }

    void leggiRiepiloghi()
    {
        const QString descr = QStringLiteral("I.") + descrizioneIVA();
        // The sort puts the largest taxable amount first, and the code relies on it:
        // riepiloghi_.first() lends its rate and nature to lines without their own. With 1000.00
        // at 22% and 50.00 at 10%, a descriptive line gets 22%. The description is part of the
        // grouping, so the same rate with two legal references gives two summaries.
        Lettura q(*this, QStringLiteral("SELECT SUM(R.IMPORTO) AS IMPONIBILE, I.ALIQUOTA, I.CLASSSP2017, %1 AS RIF, "
                                             "I.ESIGIBILITAIVA FROM %2 R JOIN CODIVA I ON I.CODICE = R.CODIVA "
                                             "WHERE %3 AND R.IMPORTO <> 0 GROUP BY I.ALIQUOTA, I.CLASSSP2017, %1, "
                                             "I.ESIGIBILITAIVA ORDER BY 1 DESC, 2 DESC NULLS LAST")
                                  .arg(descr, righe(), condizione()),
                              {{QStringLiteral("CHIAVE"), chiave()}});
        for (q.open(); !q.eof(); q.next()) {
            TFTE_RiepilogoIVA r;
            r.AliquotaIVA = numero(q, "ALIQUOTA");
            r.Natura = NaturaDaTesto(testo(q, "CLASSSP2017"));
            r.ImponibileImporto = numero(q, "IMPONIBILE");
            r.EsigibilitaIVA = EsigibilitaIVADaTesto(testo(q, "ESIGIBILITAIVA"));
            r.RiferimentoNormativo = testo(q, "RIF");
            riepiloghi_.append(r);
        }
        // Keeps the list from being empty, as first() on an empty list is undefined and
        // leggiRighe, righeTesto and aggiungiRighe call it untested. An invoice with only
        // descriptive rows thus gets one summary at 22%.
        if (riepiloghi_.isEmpty()) {
            TFTE_RiepilogoIVA r;
            r.AliquotaIVA = 22;
            riepiloghi_.append(r);
        }
    }

    // The protocol of the letter of intent on a line of nature N3.5.
    void intento(TFTE_Riga& r) const
    {
        // The line's nature must be set before the call; on a line of another nature this does
        // nothing.
        if ((opzIntento_ == 0 || opzIntento_ == 1) && !protocollo_.isEmpty() && r.Natura == TFTE_Natura::N3_5) {
            r.ProtocolloIntento = protocollo_;
            if (dataProtocollo_.isValid()) r.DataIntento = dataProtocollo_;
        }
    }

    // The same look-up for one row and the note `nota` (a credit note's rows
    // through the note of the linked invoice's row).
    void ordineDaNota(qint64 nota, const ArticoloRiga& a, TFTE_Riga& r)
    {
        // The statement is prepared at the first call and reused, since a credit note may need it
        // for many rows; only the parameters change. Ordinary invoices take leggiOrdiniDaNote
        // instead, which fetches all orders at once.
        if (!ordineDaNota_) {
            ordineDaNota_ = std::make_unique<plat::Query>(&dm_.Contesto()->IBDatabase1, tr_.get());
            ordineDaNota_->setSql(QStringLiteral(
                "SELECT FIRST 1 O.DATAORDINECLI, O.NUMEROORDINECLI FROM RIGHEDDT A "
                FTE_DALLA_NOTA_ALL_ORDINE
                "WHERE A.CODICEDOCUMENTO = :NOTA AND COALESCE(A.CODICEARTICOLO, '') = :CODICE "
                "AND COALESCE(A.ESTENSIONECODICE, '') = :ESTENSIONE AND COALESCE(A.DESCRIZIONE, '') = :DESCRIZIONE "
                "AND COALESCE(A.PREZZOUNITARIO, 0) = :PREZZO "
                "ORDER BY O.DATAORDINECLI NULLS LAST, O.NUMEROORDINECLI NULLS LAST"));
            ordineDaNota_->prepare();
        }
        plat::Query& q = *ordineDaNota_;
        // All five parameters are set again at each call, so nothing of the previous row's search
        // remains.
        q.setParam(QStringLiteral("NOTA"), nota);
        a.Vincola(q);
        q.open();
        if (!q.eof()) ordine(data(q, "DATAORDINECLI"), testo(q, "NUMEROORDINECLI"), r);
        // The cursor is closed after each search, because the same query object is opened again
        // for the next row.
        q.close();
    }

    // The order of every row of the invoice that refers to a transport note
    // and to no order of its own, by one statement: the note's rows with the
    // row's article, extension, description and price (NULL read as empty
    // or 0 on both sides) linked through their order movement to the order
    // row of the same values (NULL equal to NULL). Each row keeps the first
    // order by date and number, NULL last, as the look-up of a single row
    // (ordineDaNota) finds it. The rows are matched by the engine, so its
    // comparison of texts and amounts decides as before.
    void leggiOrdiniDaNote()
    {
        // The WHERE clause mirrors the branch in leggiRighe that reads the map: a price other than
        // zero, a note, and no order movement on the row. Change one and the other must follow, or
        // rows will look for orders that were never loaded.
        Lettura q(*this,
            QStringLiteral(
                "SELECT R.RIFDDT, R.CODICEARTICOLO, R.ESTENSIONECODICE, R.DESCRIZIONE, R.PREZZOUNITARIO, "
                "O.DATAORDINECLI, O.NUMEROORDINECLI FROM %1 R "
                "JOIN RIGHEDDT A ON A.CODICEDOCUMENTO = R.RIFDDT "
                "AND COALESCE(A.CODICEARTICOLO, '') = COALESCE(R.CODICEARTICOLO, '') "
                "AND COALESCE(A.ESTENSIONECODICE, '') = COALESCE(R.ESTENSIONECODICE, '') "
                "AND COALESCE(A.DESCRIZIONE, '') = COALESCE(R.DESCRIZIONE, '') "
                "AND COALESCE(A.PREZZOUNITARIO, 0) = COALESCE(R.PREZZOUNITARIO, 0) "
                FTE_DALLA_NOTA_ALL_ORDINE
                "WHERE %2 AND R.RIFDDT > 0 AND COALESCE(R.RIFMOVORD, 0) < 1 AND R.PREZZOUNITARIO <> 0 "
                "ORDER BY O.DATAORDINECLI NULLS LAST, O.NUMEROORDINECLI NULLS LAST")
                .arg(righe(), condizione()),
            {{QStringLiteral("CHIAVE"), chiave()}});
        for (q.open(); !q.eof(); q.next()) {
            // The key is built with the same helpers as the ArticoloRiga in leggiRighe, so that
            // NULL and empty values take the same form on both sides and the search finds the
            // entry.
            RigaDaNota k{q.fieldByName(QStringLiteral("RIFDDT")).asInt64(),
                         {testo(q, "CODICEARTICOLO"), testo(q, "ESTENSIONECODICE"), testo(q, "DESCRIZIONE"),
                          numero(q, "PREZZOUNITARIO")}};
            // try_emplace leaves an existing entry alone, so the sort order decides. If a row
            // matches orders of 3 March and 10 March, the first arrives earlier and stays.
            // Identical invoice rows share one entry.
            ordiniDaNote_.try_emplace(std::move(k), OrdineCliente{data(q, "DATAORDINECLI"), testo(q, "NUMEROORDINECLI")});
        }
    }

    void ordine(const QDate& d, const QString& n, TFTE_Riga& r) const
    {
        // A reference needs both a date and a number; with one missing, the line keeps no order at
        // all, not half of one.
        if (!d.isValid() || n.isEmpty()) return;
        r.IdOrdineAcquisto = n;
        r.DataOrdineAcquisto = d;
        // With this option the order number is also written as the line's CIG, not taken from a
        // column of its own.
        if (rifOrdCIG_) r.CodiceCIG = n;
    }

    // The note of the linked invoice's row with the same article, extension,
    // description and price.
    qint64 notaDaFatturaCollegata(const ArticoloRiga& a)
    {
        // Prepared once like the query of ordineDaNota. It starts from this invoice, follows
        // IDFATTURARIF to the linked one and searches RIGHE even in a print session, since the
        // linked invoice's rows are not in the session table. Among equal rows the lowest row
        // number wins; 0 means that no row matched.
        if (!notaCollegata_) {
            notaCollegata_ = std::make_unique<plat::Query>(&dm_.Contesto()->IBDatabase1, tr_.get());
            notaCollegata_->setSql(QStringLiteral(
                "SELECT FIRST 1 R.RIFDDT FROM RIGHE R JOIN FATTURE F ON F.ID = R.CODICEFATTURA "
                "JOIN FATTURE A ON A.IDFATTURARIF = F.ID WHERE A.ID = :ID "
                "AND COALESCE(R.CODICEARTICOLO, '') = :CODICE AND COALESCE(R.ESTENSIONECODICE, '') = :ESTENSIONE "
                "AND COALESCE(R.DESCRIZIONE, '') = :DESCRIZIONE AND COALESCE(R.PREZZOUNITARIO, 0) = :PREZZO "
                "ORDER BY R.NRIGA"));
            notaCollegata_->prepare();
        }
        plat::Query& q = *notaCollegata_;
        q.setParam(QStringLiteral("ID"), id_);
        a.Vincola(q);
        q.open();
        const qint64 nota = q.eof() ? 0 : q.fieldByName(QStringLiteral("RIFDDT")).asInt64();
        q.close();
        return nota;
    }

    // Turns each stored row into a document line. A price other than zero makes a full line with
    // amounts and references; a zero price makes a descriptive line that borrows its rate and
    // nature.
    void leggiRighe()
    {
        const bool td04 = doc_->TipoDocumento == TFTE_TipoDocumento::TD04;
        // Linked references require the setting, a credit note (TD04), and both date and number of
        // the linked invoice. Since td04 is part of the test, collegata excludes the branches
        // below that ask for !td04.
        const bool collegata = rifFatt_ && td04 && dataFR_.isValid() && !numeroFR_.isEmpty();
        Lettura conta(*this, QStringLiteral("SELECT COUNT(*) FROM %1 R WHERE %2").arg(righe(), condizione()),
                                  {{QStringLiteral("CHIAVE"), chiave()}});
        conta.open();
        // The count only sizes the list; the 16 extra places leave room for the lines
        // aggiungiRighe appends, and the list still grows if there are more.
        righe_.reserve(conta.field(0)->asInteger() + 16);
        conta.close();
        // VAT code, note and order are left joins, so a row without one of them still becomes a
        // line.
        Lettura q(*this, 
            QStringLiteral("SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, R.DESCRIZIONE, R.QUANTITA, R.UDM, "
                           "R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, R.IMPORTO, R.RIFDDT, R.RIFMOVORD, "
                           "I.ALIQUOTA, I.CLASSSP2017, N.DATADOCUMENTO AS DATADDT, N.NDOCUMENTO AS NUMERODDT, "
                           "O.DATAORDINECLI, O.NUMEROORDINECLI FROM %1 R "
                           "LEFT JOIN CODIVA I ON I.CODICE = R.CODIVA LEFT JOIN DDT N ON N.ID = R.RIFDDT "
                           "LEFT JOIN MOVORD M ON M.ID = R.RIFMOVORD LEFT JOIN ORDC O ON O.ID = M.RIFIDDOC "
                           "WHERE %2 ORDER BY %3")
                .arg(righe(), condizione(), ordine()),
            {{QStringLiteral("CHIAVE"), chiave()}});
        // The orders are loaded before the loop because the loop only searches the map; a credit
        // note goes through the linked invoice row by row instead.
        if (rifOrd_ && !td04) leggiOrdiniDaNote();
        // The reference stays valid because the loop appends to righe_ and never to riepiloghi_.
        const TFTE_RiepilogoIVA& primo = riepiloghi_.first();
        for (q.open(); !q.eof(); q.next()) {
            const QString descrizione = testo(q, "DESCRIZIONE");
            const double prezzo = numero(q, "PREZZOUNITARIO");
            // A row without a description is skipped whatever its price; a described row with a
            // zero price is skipped only when the setting turns descriptive rows off.
            if (descrizione.isEmpty() || (senzaRigheDescr_ && prezzo == 0)) continue;
            TFTE_Riga r;
            r.Descrizione = descrizione;
            r.PrezzoUnitario = prezzo;
            const QString codice = testo(q, "CODICEARTICOLO");
            const ArticoloRiga articolo{codice, testo(q, "ESTENSIONECODICE"), descrizione, prezzo};
            auto codiceArticolo = [&] {
                // Excluding the code empties only its value; the customer's code type is set by
                // its own option, independently of this one.
                r.CodiceValore = escludiCodArt_ ? QString() : codice;
                if (tipoCodArt_ && !info13_.isEmpty()) r.CodiceTipo = info13_;
            };
            auto sconti = [&] {
                r.Sconto1 = numero(q, "SCONTO");
                r.Sconto2 = numero(q, "SCONTO2");
                r.Sconto3 = numero(q, "SCONTO3");
            };
            if (prezzo != 0) {
                codiceArticolo();
                sconti();
                r.Quantita = numero(q, "QUANTITA");
                r.UnitaMisura = testo(q, "UDM");
                r.PrezzoTotale = numero(q, "IMPORTO");
                r.AliquotaIVA = numero(q, "ALIQUOTA");
                r.Natura = NaturaDaTesto(testo(q, "CLASSSP2017"));
                const qint64 nota = q.fieldByName(QStringLiteral("RIFDDT")).asInt64();
                // Both date and number of the transport note are required, so a line never carries
                // half a reference.
                if (rifDDT_ && !td04 && data(q, "DATADDT").isValid() && !testo(q, "NUMERODDT").isEmpty()) {
                    r.NumeroDDT = testo(q, "NUMERODDT");
                    r.DataDDT = data(q, "DATADDT");
                }
                if (rifOrd_ && !td04) {
                    // The row's own order movement comes first. Only a row without one is searched
                    // through its note, so a row with movement 12 and note 7 ignores the orders of
                    // note 7.
                    if (q.fieldByName(QStringLiteral("RIFMOVORD")).asInt64() >= 1)
                        ordine(data(q, "DATAORDINECLI"), testo(q, "NUMEROORDINECLI"), r);
                    else if (nota > 0) {
                        const auto o = ordiniDaNote_.find(RigaDaNota{nota, articolo});
                        if (o != ordiniDaNote_.end()) ordine(o->second.Data, o->second.Numero, r);
                    }
                }
                if (rifOrd_ && collegata) {
                    // Two steps for a credit note: find the note on the matching row of the linked
                    // invoice, then the order behind that note. A result of 0 ends the search.
                    const qint64 notaColl = notaDaFatturaCollegata(articolo);
                    if (notaColl > 0) ordineDaNota(notaColl, articolo, r);
                }
                if (collegata) {
                    r.IdFatturaCollegata = numeroFR_;
                    r.DataFatturaCollegata = dataFR_;
                    r.RiferimentoAmministrazione = numeroFR_;
                }
                intento(r);
            } else {
                // Only a print session keeps the article code and the discounts on a zero-price
                // row; from the invoice's own rows just the description is taken.
                if (!sessione_.isEmpty()) {
                    codiceArticolo();
                    sconti();
                }
                // The line has no taxable amount of its own, so it takes a rate and nature already
                // in the summaries and calls for no new one.
                r.AliquotaIVA = primo.AliquotaIVA;
                r.Natura = primo.Natura;
                r.Descrittiva = true;
            }
            righe_.append(r);
        }
    }

    QString descrizioneArticolo(const char* codice, const char* estensione)
    {
        const QString est = imp_.t(estensione);
        // The statement and its parameters are chosen by the same test. In SQL an equality never
        // matches NULL, so an empty extension needs IS NULL, and then no ESTENSIONE parameter may
        // be bound.
        Lettura q(*this, QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :CODICE AND %1")
                                  .arg(est.isEmpty() ? QStringLiteral("ESTENSIONE IS NULL") : QStringLiteral("ESTENSIONE = :ESTENSIONE")),
                              est.isEmpty() ? ParametriSql{{QStringLiteral("CODICE"), imp_.t(codice)}}
                                            : ParametriSql{{QStringLiteral("CODICE"), imp_.t(codice)},
                                                           {QStringLiteral("ESTENSIONE"), est}});
        q.open();
        // An unknown article gives an empty description and no error, so the charge still gets its
        // line.
        const QString d = q.eof() ? QString() : testo(q, "DESCRIZIONE1");
        q.close();
        return d;
    }

    // Adds one line for the amount and brings the same amount into the summaries, so that lines
    // and summaries stay in agreement. A negative amount is a deduction.
    void articolo15(double importo, const char* dicitura)
    {
        QString codice = codIvaArt15_;
        // The series' own VAT code comes first; the stamp duty code from the settings is the
        // fallback.
        if (codice.isEmpty()) codice = imp_.t("FTE_CodIVABollo");
        TFTE_RiepilogoIVA nuovo;
        Lettura q(*this, QStringLiteral("SELECT ALIQUOTA, CLASSSP2017, ESIGIBILITAIVA, %1 AS RIF FROM CODIVA "
                                             "WHERE CODICE = :CODICE").arg(descrizioneIVA()),
                              {{QStringLiteral("CODICE"), codice.trimmed().toLongLong()}});
        q.open();
        if (!q.eof()) {
            nuovo.AliquotaIVA = numero(q, "ALIQUOTA");
            nuovo.Natura = NaturaDaTesto(testo(q, "CLASSSP2017"));
            nuovo.EsigibilitaIVA = EsigibilitaIVADaTesto(testo(q, "ESIGIBILITAIVA"));
            nuovo.RiferimentoNormativo = testo(q, "RIF");
        }
        q.close();
        TFTE_Riga r;
        r.Descrizione = imp_.t(dicitura);
        r.Quantita = 1;
        // With a quantity of 1 the unit price and the line total are the same amount.
        r.PrezzoUnitario = r.PrezzoTotale = importo;
        r.AliquotaIVA = nuovo.AliquotaIVA;
        r.Natura = nuovo.Natura;
        intento(r);
        righe_.append(r);
        // Looks for a summary with equal rate, nature and legal reference. When the tax becomes
        // due is not compared, so the existing summary keeps its own value for it.
        for (TFTE_RiepilogoIVA& x : riepiloghi_)
            if (x.AliquotaIVA == nuovo.AliquotaIVA && x.Natura == nuovo.Natura &&
                x.RiferimentoNormativo == nuovo.RiferimentoNormativo) {
                // The sum is rounded to cents to stop binary remainders from building up: 15.00
                // with a deduction of -5.00 becomes 10.00. The return then prevents a second
                // summary for the same group.
                x.ImponibileImporto = Arrotonda(2, static_cast<long double>(x.ImponibileImporto) + importo);
                return;
            }
        // Reached only when no summary matched. The new one goes to the end, so the first summary,
        // which other lines borrow from, does not change.
        nuovo.ImponibileImporto = importo;
        riepiloghi_.append(nuovo);
    }

    // Note and series text as descriptive lines.
    void righeTesto(const QString& testo)
    {
        QStringList pezzi;
        // The text is divided with 1000 as the limit, and each piece that is not blank becomes a
        // line of its own.
        dm_.DividiTesto(testo, 1000, pezzi);
        const TFTE_RiepilogoIVA& primo = riepiloghi_.first();
        for (const QString& p : pezzi) {
            if (p.trimmed().isEmpty()) continue;
            TFTE_Riga r;
            r.Descrizione = p;
            r.AliquotaIVA = primo.AliquotaIVA;
            r.Natura = primo.Natura;
            // The mark tells these lines from priced ones; they carry no amount and borrow the
            // first summary's rate and nature.
            r.Descrittiva = true;
            righe_.append(r);
        }
    }

    // Appends the lines that have no stored row, in a fixed order: invoice discount, charges,
    // article 15 amounts, Enasarco, notes and series text. It must run after leggiRighe, so that
    // they follow the invoice's rows, and before the tax is computed.
    void aggiungiRighe()
    {
        // The loop takes each line by value because intento may still add the letter of intent to
        // it.
        for (TFTE_Riga r : RigheScontoInFattura(percSconto_, imp_.t("FTE_ScontiInFattura"), riepiloghi_)) {
            intento(r);
            righe_.append(r);
        }
        // The summary for the charges is chosen once and kept as an index, after the discount
        // lines are made and before articolo15 may append new summaries.
        const int spese = RigaSpese(riepiloghi_, imp_.t("CriterioCodIVASpese") == QLatin1String("1"));
        const struct {
            double importo;
            const char *codice, *estensione;
        } oneri[] = {{speseBancarie_, "FTE_CodArtSpeseBancarie", "FTE_EstArtSpeseBancarie"},
                     {speseTrasporto_, "FTE_CodArtSpeseTrasporto", "FTE_EstArtSpeseTrasporto"},
                     {speseImballo_, "FTE_CodArtSpeseImballo", "FTE_EstArtSpeseImballo"}};
        for (const auto& o : oneri) {
            // Only an exact zero is skipped, so a negative charge also gets its line.
            if (o.importo == 0) continue;
            TFTE_Riga r = RigaImporto(descrizioneArticolo(o.codice, o.estensione), o.importo, riepiloghi_[spese]);
            intento(r);
            righe_.append(r);
        }
        if (art15A_ > 0) articolo15(art15A_, "FTE_DicituraArt15Add");
        // The deduction is held as a positive number and changes sign here; zero or negative
        // values produce no line in either case.
        if (art15B_ > 0) articolo15(-art15B_, "FTE_DicituraArt15Det");
        const TFTE_Documento& d = *doc_;
        // A rate or an amount is enough, and values under one cent count as zero. The line carries
        // its figures in the description and sets no price or total here.
        if (std::abs(d.AliquotaEnasarco) > 0.009 || std::abs(d.ImportoEnasarco) > 0.009) {
            TFTE_Riga r;
            r.Descrizione = DescrizioneEnasarco(d.AliquotaEnasarco, d.ImportoEnasarco);
            r.AliquotaIVA = riepiloghi_.first().AliquotaIVA;
            r.Natura = riepiloghi_.first().Natura;
            r.RigaEnasarco = true;
            intento(r);
            righe_.append(r);
        }
        // The invoice's notes come before the series text, and an empty text adds no line.
        righeTesto(note_);
        righeTesto(testoSerie_);
    }

    void leggiPagamenti()
    {
        // The instalments have no invoice ID, so they are found by date, number and line, with 'NO
        // LINEA' accepted for any series. leggiTestata must have filled these values already.
        Lettura q(*this, 
            QStringLiteral("SELECT B.MODALITAPAGAMENTO AS MODALITARATA, B.IMPORTORATA, B.DATASCADENZA, B.CODICENSBANCA, "
                           "C.CODICE, C.DESCRIZIONE, C.CONDIZIONIPAGAMENTO, C.MODALITAPAGAMENTO, "
                           "K.IBAN, K.DESCRIZIONE AS BANCA FROM SCADCLI B "
                           "JOIN PAGAMENT C ON B.CODICEPAGAMENTO = C.CODICE "
                           "LEFT JOIN BANCHE K ON K.CODICE = B.CODICENSBANCA "
                           "WHERE B.DATADOCUMENTO = :DATA AND B.NUMERODOCUMENTO = :NUMERO "
                           "AND (B.LINEADOCUMENTO = :LINEA OR B.LINEADOCUMENTO = 'NO LINEA') ORDER BY B.DATASCADENZA"),
            {{QStringLiteral("DATA"), dataDoc_}, {QStringLiteral("NUMERO"), doc_->Numero}, {QStringLiteral("LINEA"), linea_}});
        QList<TFTE_RiepilogoPagamenti> pagamenti;
        const bool td04 = doc_->TipoDocumento == TFTE_TipoDocumento::TD04;
        for (q.open(); !q.eof(); q.next()) {
            TFTE_RiepilogoPagamenti p;
            p.CondizioniPagamento = CondizioniPagamentoDaTesto(testo(q, "CONDIZIONIPAGAMENTO"));
            // The method stored on the instalment wins; the one of the payment terms is used only
            // when the instalment's is NULL.
            p.ModalitaPagamento = ModalitaPagamentoDaTesto(nullo(q, "MODALITARATA")
                                                               ? testo(q, "MODALITAPAGAMENTO")
                                                               : testo(q, "MODALITARATA"));
            p.ImportoPagamento = numero(q, "IMPORTORATA");
            p.DataScadenzaPagamento = data(q, "DATASCADENZA");
            // Bank details are written only for MP05. A credit note pays the customer back, so it
            // takes the customer's IBAN and bank; any other type gives those of the company's bank
            // tied to the instalment.
            if (p.ModalitaPagamento == TFTE_ModalitaPagamento::MP05) {
                // The registers may hold the IBAN as printed, in groups of four.
                p.IBAN = QString(td04 ? ibanCliente_ : testo(q, "IBAN")).remove(QLatin1Char(' '));
                p.IstitutoFinanziario = td04 ? bancaCliente_ : testo(q, "BANCA");
            }
            // Joins the code and description of the terms with a space, so code 30 with
            // description "Bonifico" gives "30 Bonifico".
            p.CodicePagamento = testo(q, "CODICE") + QLatin1Char(' ') + testo(q, "DESCRIZIONE");
            pagamenti.append(p);
        }
        // Called even when there are no instalments; the document then receives an empty list.
        doc_->ImpostaPagamenti(pagamenti);
    }

    TDataModuleLert& dm_;
    Impostazioni imp_;
    qint64 id_;
    QString sessione_;
    // Declared before the two prepared queries: members are destroyed in reverse order, so the
    // queries go first and never outlive their transaction.
    TransazioneLettura tr_;
    std::unique_ptr<TFTE_Documento> doc_;
    // Both stay null until a row first needs them, so an invoice that makes no such search
    // prepares neither.
    std::unique_ptr<plat::Query> ordineDaNota_, notaCollegata_;
    std::map<RigaDaNota, OrdineCliente> ordiniDaNote_;
    QList<TFTE_Riga> righe_;
    // Never empty after leggiRiepiloghi, and its first element must stay in place, because lines
    // without their own rate copy from it.
    QList<TFTE_RiepilogoIVA> riepiloghi_;

    // These starting values hold only until leggiImpostazioni replaces them at the beginning of
    // componi.
    int opzIntento_ = 0;
    bool piAutomatica_ = false, rifDDT_ = true, rifOrd_ = false, rifOrdCIG_ = false, rifFatt_ = false;
    bool senzaRigheDescr_ = false, tipoCodArt_ = false, escludiCodArt_ = false, descrEstesa_ = true;

    // Header values held for the later steps: the texts become lines, the customer's bank serves
    // credit notes, and the linked invoice's number and date go onto the rows.
    QString linea_, note_, testoSerie_, codIvaArt15_, info13_, ibanCliente_, bancaCliente_, regimeTD22_;
    QString protocollo_, numeroFR_;
    QDate dataDoc_, dataProtocollo_, dataFR_;
    double speseBancarie_ = 0, speseTrasporto_ = 0, speseImballo_ = 0, percSconto_ = 0;
    double art15A_ = 0, art15B_ = 0, ritAcc_ = 0;
};

} // namespace

// The temporary object carries the transaction and the queries, and all of them end with this
// call. An invoice that cannot be found leaves as a DbError, not as a null pointer.
std::unique_ptr<TFTE_Documento> ComponiFatturaElettronica(TDataModuleLert& dm, const QString& id,
                                                         const QString& sessioneStampa)
{
    return Composizione(dm, id, sessioneStampa).componi();
}

} // namespace warf
