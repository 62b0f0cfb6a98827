// The checks of an electronic invoice before its file is written: the
// blocking ones (limits and rules of the standard and of the company's
// practice) and the warnings.
#include "einvoicing/model/DocumentoFTE.h"

#include "einvoicing/model/TestiFTE.h"
#include "framework/util/Orologio.h"
#include "framework/util/Testo.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The values are stored as plain integers in the errors and index nomiSezioni, so a new section
// needs its name at the same position there. Cassa has to stay last, because NomeSezioneFTE takes
// it as the upper bound.
enum Sezione {
    Trasmissione = 0, CedentePrestatore, RappresentanteFiscale, CessionarioCommittente, Generali,
    Linee, Riepilogo, DatiPagamento, DatiDDT, OrdineAcquisto, FattureCollegate, Ritenuta, Cassa,
};

// One name for each value of Sezione, in the same order. They are read with fromLatin1, so a name
// with characters outside Latin-1 would come out garbled.
const char* const nomiSezioni[] = {
    "Dati trasmissione", "Cedente/Prestatore", "Rappresentante fiscale", "Cessionario/Committente",
    "Dati generali documento", "Dettaglio linee", "Dati riepilogo", "Dati pagamento", "Dati DDT",
    "Dati Ordine acquisto", "Dati Fatture collegate", "Dati Ritenuta", "Dati Cassa Previdenziale",
};

// The tolerance absorbs the rounding residue of computed doubles while leaving the smallest real
// rate, price or quantity non-zero.
bool zero(double v) { return std::fabs(v) <= 1e-12; }

// One blank and the value in double quotes.
QString tra(const QString& valore) { return QStringLiteral(" \"") + valore + QLatin1Char('"'); }

// The form shown to the user in messages, unlike FormattaDataFTE, which gives the form of the
// file. An unset date gives an empty text, so a message ending in " del " then has nothing after
// it.
QString data(const QDate& d) { return DataImpostata(d) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString importo(double v) { return FormattaNumeroFormato(QStringLiteral("###,###,##0.##"), v); }

// The generic codes that the standard has split into sub-codes such as N2_1, N3_1 and N6_1. They
// count as errors only when the document has BloccoNatureObsolete set; ControlloNatura makes that
// decision.
bool obsoleta(TFTE_Natura n)
{
    return n == TFTE_Natura::N2 || n == TFTE_Natura::N3 || n == TFTE_Natura::N6;
}

// The document types that travel in the simplified file. The answer switches on the
// rectified-invoice and nature rules in Errori() and the whole of VerificaErroriSemplificata.
bool semplificata(TFTE_TipoDocumento t)
{
    return t == TFTE_TipoDocumento::TD07 || t == TFTE_TipoDocumento::TD08 || t == TFTE_TipoDocumento::TD09;
}

// The comparison relies on N6_1 to N6_9 being consecutive in the enum. The generic N6 is tested
// apart, so that the rule also holds for documents where obsolete codes are not blocked.
bool inversioneContabile(TFTE_Natura n)
{
    return n == TFTE_Natura::N6 || (n >= TFTE_Natura::N6_1 && n <= TFTE_Natura::N6_9);
}

// Appends the messages to a list owned by the caller, which must outlive this object because only
// a reference is kept. No check stops the others, so the user sees all the problems in one pass,
// in the order the checks are called. Length and form are separate checks; where both apply, the
// caller usually guards the form check by length so that one bad value does not give two messages.
class Verifica {
public:
    explicit Verifica(TFTE_Errori& e) : errori_(e) {}

    void errore(int sezione, const QString& messaggio) { errori_.append({sezione, messaggio}); }

    // Too long: label + quoted value + " supera la dimensione massima (n)".
    void lunghezza(int sezione, const QString& etichetta, const QString& valore, int limite)
    {
        // The length is that of the stored text in UTF-16 units, before any normalisation, and a
        // value exactly at the limit passes. Segnalazioni() measures the text as written instead,
        // so the two can disagree about the same field.
        if (valore.length() > limite)
            errore(sezione, etichetta + tra(valore) + QStringLiteral(" supera la dimensione massima (")
                                + QString::number(limite) + QLatin1Char(')'));
    }

    // Missing when empty, then too long.
    void obbligatorio(int sezione, const QString& mancante, const QString& etichetta, const QString& valore,
                      int limite)
    {
        // An empty value has length 0 and cannot exceed the limit, so at most one of the two
        // messages is added.
        if (valore.isEmpty()) errore(sezione, mancante);
        lunghezza(sezione, etichetta, valore, limite);
    }

    // A tax code as the schema admits it: 11 to 16 capital letters or
    // digits (a longer one is reported as too long).
    void codiceFiscale(int sezione, const QString& valore)
    {
        static const QRegularExpression forma(QStringLiteral("^[A-Z0-9]{11,16}$"));
        // An empty code passes, because whether it is required is for the caller to decide. Eight
        // digits are reported here, and so is a code with lower-case letters.
        if (!valore.isEmpty() && valore.length() <= 16 && !forma.match(valore).hasMatch())
            errore(sezione, QStringLiteral("Codice fiscale") + tra(valore)
                                + QStringLiteral(" non valido (da 11 a 16 lettere maiuscole o cifre)"));
    }

    // A value the schema admits only in a given form: reported with what
    // the form is, when not empty.
    void forma(int sezione, const QString& etichetta, const QString& valore, const QRegularExpression& re,
               const char* attesa)
    {
        // hasMatch() also succeeds on a match inside the text, so the patterns passed in must
        // carry their own "^" and "$".
        if (!valore.isEmpty() && !re.match(valore).hasMatch())
            errore(sezione, etichetta + tra(valore) + QStringLiteral(" non valido (") + QLatin1String(attesa)
                                + QLatin1Char(')'));
    }

    // A code or number the schema admits in plain ASCII only (document
    // numbers, references, CIG): an accented letter or a "°" is reported.
    void ascii(int sezione, const QString& etichetta, const QString& valore, const QString& dove = QString())
    {
        for (const QChar c : valore)
            if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
                errore(sezione, etichetta + tra(valore) + QStringLiteral(" contiene caratteri non ammessi (solo lettere "
                                                                         "senza accento, cifre e segni ASCII)") + dove);
                // One message for each value is enough, however many characters are wrong.
                return;
            }
    }

    void paese(int sezione, const QString& valore)
    {
        if (!PaeseISOValido(valore))
            errore(sezione, QStringLiteral("Nazione") + tra(valore)
                                + QStringLiteral(" non riconosciuta (standard ISO 3166-1 alpha-2)"));
    }

    // A VAT number of an EU country that begins with two letters: equal to
    // the country they are taken off, otherwise they are reported.
    void prefissoPartitaIva(int sezione, QString& idCodice, const QString& nazione)
    {
        // The one method here that changes its argument. With nazione "IT", "IT01234567890"
        // becomes "01234567890" in the document itself; with nazione "DE" it is left alone and
        // reported. Outside the EU list, or with either value empty, nothing is done.
        if (idCodice.isEmpty() || nazione.isEmpty() || !PaeseUE(nazione)) return;
        // A code that starts with a digit carries no country prefix, so there is nothing to
        // compare or remove.
        if (idCodice.length() < 2 || !ELettera(idCodice.at(0)) || !ELettera(idCodice.at(1))) return;
        const QString sigla = idCodice.left(2);
        if (sigla != nazione)
            errore(sezione, QStringLiteral("Partita IVA") + tra(idCodice) + QStringLiteral(" contenente sigla nazione")
                                + tra(sigla) + QStringLiteral(" che non coincide con la sigla ")
                                + QStringLiteral("nazione UE") + tra(nazione));
        else
            idCodice.remove(0, 2);
    }

    // Natural person (surname and name) or company (name), for the seller
    // and the representative.
    void nominativi(int sezione, bool persona, const QString& denominazione, const QString& nome,
                    const QString& cognome)
    {
        // Only the fields of the chosen kind are checked: for a person the company name is
        // ignored, for a company the surname and name are. The buyer goes through here too, with
        // its own way of setting persona.
        if (persona) {
            obbligatorio(sezione, QStringLiteral("Classificato come PERSONA FISICA, ma Cognome mancante"),
                         QStringLiteral("Cognome"), cognome, 60);
            obbligatorio(sezione, QStringLiteral("Classificato come PERSONA FISICA, ma Nome mancante"),
                         QStringLiteral("Nome"), nome, 60);
        } else {
            obbligatorio(sezione, QStringLiteral("Classificato come DITTA, ma Ragione sociale mancante"),
                         QStringLiteral("Ragione sociale"), denominazione, 80);
        }
    }

private:
    TFTE_Errori& errori_;
};

const QRegularExpression& formaCAP()
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{5}$"));
    return re;
}

// Two capital letters, as the writer puts the province (upper-cased).
bool provinciaValida(const QString& p)
{
    // An empty province passes, since its presence is checked separately with a rule that differs
    // between seller and buyer. Upper-casing first lets "mi" pass as "MI".
    static const QRegularExpression re(QStringLiteral("^[A-Z]{2}$"));
    return p.isEmpty() || re.match(p.toUpper()).hasMatch();
}

// An address as both versions of the schema admit it: dot-separated atoms
// of ASCII letters, digits and the signs of an e-mail address, on both
// sides of the "@", a dot in the domain.
const QRegularExpression& formaPEC()
{
    // Each dot must be followed by at least one character, so two dots in a row or a dot next to
    // the "@" fail. The final group is repeated with "+" and not "*", which makes a domain without
    // a dot fail. The hyphen stands last in each set so that it is read as itself and not as a
    // range.
    static const QRegularExpression re(QStringLiteral(
        "^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*@"
        "[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)+$"));
    return re;
}

// Turns each error into the line shown to the user: section 4 with "Numero mancante" becomes
// "Sezione Dati generali documento: Numero mancante". The order of the list is kept, and an empty
// list gives an empty result, which the callers read as success.
QStringList righeDi(const TFTE_Errori& errori)
{
    QStringList r;
    for (const TFTE_Errore& e : errori)
        r.append(QStringLiteral("Sezione ") + NomeSezioneFTE(e.Sezione) + QStringLiteral(": ") + e.Messaggio);
    return r;
}

} // namespace

QString NomeSezioneFTE(int sezione)
{
    // The guard keeps the array access in range for an integer that does not come from Sezione;
    // such a number gives an empty name.
    if (sezione < 0 || sezione > Cassa) return QString();
    return QString::fromLatin1(nomiSezioni[sezione]);
}

// Returns 0 when nature and rate agree, 1 when the rate is zero and the nature is missing, 2 for a
// blocked obsolete nature, and 3 for a nature beside a rate other than zero. The obsolete test
// comes first, so N2 with a rate of 22 gives 2 while the block is on and 3 while it is off. The
// lines and the VAT summary switch on these numbers and word their own messages.
int ControlloNatura(TFTE_Natura natura, bool bloccoObsolete, double aliquota)
{
    if (bloccoObsolete && obsoleta(natura)) return 2;
    const bool conNatura = natura != TFTE_Natura::Nessuna;
    if (zero(aliquota)) return conNatura ? 0 : 1;
    return conNatura ? 3 : 0;
}

// The generic N2 is refused while its two sub-codes are admitted. The range in the default branch
// relies on N3_1 to N3_6 being consecutive in the enum; values neither listed nor in that range
// are refused.
bool NaturaAmmessaSemplificata(TFTE_Natura natura)
{
    switch (natura) {
    case TFTE_Natura::N1:
    case TFTE_Natura::N4:
    case TFTE_Natura::N5:
    case TFTE_Natura::N2_1:
    case TFTE_Natura::N2_2: return true;
    default: return natura >= TFTE_Natura::N3_1 && natura <= TFTE_Natura::N3_6;
    }
}

// Runs every blocking check and returns the messages grouped by the part of the document they
// concern. It is not const because prefissoPartitaIva may take the country letters off the VAT
// numbers of seller and buyer, so a call can change the document even when it finds no error. The
// removal happens here, so code that needs the bare numbers has to come after this call.
TFTE_Errori TFTE_Documento::Errori()
{
    TFTE_Errori errori;
    Verifica v(errori);

    // Transmitter and addressing.
    v.obbligatorio(Trasmissione, QStringLiteral("Nazione mancante"), QStringLiteral("Nazione"),
                   Trasmittente.IdPaese, 2);
    v.paese(Trasmissione, Trasmittente.IdPaese);
    v.obbligatorio(Trasmissione, QStringLiteral("Codice fiscale mancante"), QStringLiteral("Codice fiscale"),
                   Trasmittente.IdCodice, 28);
    if (ProgressivoInvio < 1) v.errore(Trasmissione, QStringLiteral("Progressivo invio mancante"));
    v.lunghezza(Trasmissione, QStringLiteral("Codice destinatario"), Cessionario.CodiceDestinatario, 7);
    // The form is tested only up to seven characters, as a longer code has just been reported. An
    // empty code raises nothing, since neither check objects to it. Six characters are admitted
    // beside seven because FormatoTrasmissioneFTE chooses the public-office format by that length.
    if (Cessionario.CodiceDestinatario.length() <= 7) {
        static const QRegularExpression codice(QStringLiteral("^[A-Z0-9]{6,7}$"));
        v.forma(Trasmissione, QStringLiteral("Codice destinatario"), Cessionario.CodiceDestinatario, codice,
                "6 o 7 lettere maiuscole o cifre");
    }
    v.lunghezza(Trasmissione, QStringLiteral("PEC destinatario"), Cessionario.PECDestinatario, 256);
    v.forma(Trasmissione, QStringLiteral("PEC destinatario"), Cessionario.PECDestinatario, formaPEC(),
            "indirizzo di posta elettronica");

    // Seller: a natural person when its tax code holds a letter.
    const TFTE_Cedente& c = Cedente;
    v.obbligatorio(CedentePrestatore, QStringLiteral("Partita IVA mancante"), QStringLiteral("Partita IVA"),
                   c.IdCodice, 28);
    v.lunghezza(CedentePrestatore, QStringLiteral("Codice fiscale"), c.CodiceFiscale, 16);
    v.codiceFiscale(CedentePrestatore, c.CodiceFiscale);
    v.nominativi(CedentePrestatore, ContieneLettere(c.CodiceFiscale), c.Denominazione, c.Nome, c.Cognome);
    if (c.RegimeFiscale == TFTE_RegimeFiscale::Nessuno)
        v.errore(CedentePrestatore, QStringLiteral("Regime fiscale mancante"));
    v.obbligatorio(CedentePrestatore, QStringLiteral("Indirizzo mancante"), QStringLiteral("Indirizzo"),
                   c.Indirizzo, 60);
    v.lunghezza(CedentePrestatore, QStringLiteral("Civico"), c.NumeroCivico, 8);
    v.obbligatorio(CedentePrestatore, QStringLiteral("Cap mancante"), QStringLiteral("Cap"), c.CAP, 5);
    if (c.CAP.length() <= 5) v.forma(CedentePrestatore, QStringLiteral("Cap"), c.CAP, formaCAP(), "5 cifre");
    v.obbligatorio(CedentePrestatore, QStringLiteral("Comune mancante"), QStringLiteral("Comune"), c.Comune, 60);
    v.obbligatorio(CedentePrestatore, QStringLiteral("Provincia mancante"), QStringLiteral("Provincia"),
                   c.Provincia, 2);
    if (c.Provincia.length() <= 2 && !provinciaValida(c.Provincia))
        v.errore(CedentePrestatore, QStringLiteral("Provincia") + tra(c.Provincia) + QStringLiteral(" non valida (2 lettere)"));
    v.obbligatorio(CedentePrestatore, QStringLiteral("Nazione mancante"), QStringLiteral("Nazione"), c.Nazione, 2);
    v.paese(CedentePrestatore, c.Nazione);
    // Passed as the member and not through c, which is a const reference, because the letters have
    // to go from the document itself. The length check above has therefore already counted them; c
    // refers to the same object and shows the shortened code from here on.
    v.prefissoPartitaIva(CedentePrestatore, Cedente.IdCodice, c.Nazione);

    // Fiscal representative.
    if (ConRappresentante) {
        // The representative is looked at only when ConRappresentante is set, so values left in it
        // otherwise do not block the invoice.
        const TFTE_Rappresentante& r = Rappresentante;
        v.obbligatorio(RappresentanteFiscale, QStringLiteral("Partita IVA mancante"),
                       QStringLiteral("Partita IVA"), r.IdCodice, 28);
        v.lunghezza(RappresentanteFiscale, QStringLiteral("Codice fiscale"), r.CodiceFiscale, 16);
        v.codiceFiscale(RappresentanteFiscale, r.CodiceFiscale);
        v.nominativi(RappresentanteFiscale, ContieneLettere(r.CodiceFiscale), r.Denominazione, r.Nome, r.Cognome);
        v.obbligatorio(RappresentanteFiscale, QStringLiteral("Nazione mancante"), QStringLiteral("Nazione"),
                       r.IdPaese, 2);
        v.paese(RappresentanteFiscale, r.IdPaese);
    }

    // Buyer: a company when it has a name.
    const TFTE_Cessionario& b = Cessionario;
    // One of the two identifiers is enough for the buyer, whereas the seller must always have a
    // VAT number.
    if (b.IdCodice.isEmpty() && b.CodiceFiscale.isEmpty())
        v.errore(CessionarioCommittente, QStringLiteral("Partita IVA e Codice fiscale mancanti"));
    v.lunghezza(CessionarioCommittente, QStringLiteral("Partita IVA"), b.IdCodice, 28);
    v.obbligatorio(CessionarioCommittente, QStringLiteral("Nazione mancante"), QStringLiteral("Nazione"),
                   b.Nazione, 2);
    // An empty country has just been reported as missing, so the check against the ISO list is
    // left out.
    if (!b.Nazione.isEmpty()) v.paese(CessionarioCommittente, b.Nazione);
    v.prefissoPartitaIva(CessionarioCommittente, Cessionario.IdCodice, b.Nazione);
    v.lunghezza(CessionarioCommittente, QStringLiteral("Codice fiscale"), b.CodiceFiscale, 16);
    v.codiceFiscale(CessionarioCommittente, b.CodiceFiscale);
    if (b.Denominazione.isEmpty() && b.Cognome.isEmpty() && b.Nome.isEmpty())
        v.errore(CessionarioCommittente,
                 QStringLiteral("Non sono indicati né la denominazione (ditta), né i nominativi (persona fisica)"));
    // The buyer counts as a person when it has no company name, not by the letters of its tax code
    // as the seller does. With all three names empty the user therefore gets three messages: the
    // general one above, then surname and name missing.
    v.nominativi(CessionarioCommittente, b.Denominazione.isEmpty(), b.Denominazione, b.Nome, b.Cognome);
    v.obbligatorio(CessionarioCommittente, QStringLiteral("Indirizzo mancante"), QStringLiteral("Indirizzo"),
                   b.Indirizzo, 60);
    v.lunghezza(CessionarioCommittente, QStringLiteral("Numero civico"), b.NumeroCivico, 8);
    v.obbligatorio(CessionarioCommittente, QStringLiteral("Cap mancante"), QStringLiteral("Cap"), b.CAP, 5);
    // Five digits are asked for whatever the buyer's country is, so a foreign postal code of
    // another shape has to be replaced before this point.
    if (b.CAP.length() <= 5) v.forma(CessionarioCommittente, QStringLiteral("Cap"), b.CAP, formaCAP(), "5 cifre");
    v.obbligatorio(CessionarioCommittente, QStringLiteral("Comune mancante"), QStringLiteral("Comune"),
                   b.Comune, 60);
    // The province is required of Italian buyers only. A foreign buyer may leave it empty, but one
    // that is given must still be two letters.
    if (b.Nazione == QLatin1String("IT") && b.Provincia.isEmpty())
        v.errore(CessionarioCommittente, QStringLiteral("Provincia mancante"));
    v.lunghezza(CessionarioCommittente, QStringLiteral("Provincia"), b.Provincia, 2);
    if (b.Provincia.length() <= 2 && !provinciaValida(b.Provincia))
        v.errore(CessionarioCommittente, QStringLiteral("Provincia") + tra(b.Provincia) + QStringLiteral(" non valida (2 lettere)"));

    // Document data.
    if (TipoDocumento == TFTE_TipoDocumento::Nessuno) v.errore(Generali, QStringLiteral("Tipo documento mancante"));
    v.lunghezza(Generali, QStringLiteral("Divisa"), Divisa, 3);
    if (!DivisaISOValida(Divisa))
        v.errore(Generali, QStringLiteral("Divisa") + tra(Divisa) + QStringLiteral(" non ")
                               + QStringLiteral("riconosciuta (standard ISO 4217 alpha-3)"));
    // Read once, so that the date compared and the date named in the message are the same even
    // around midnight. An invoice dated today is accepted.
    const QDate oggi = DataOdierna();
    if (!DataImpostata(Data))
        v.errore(Generali, QStringLiteral("Data mancante"));
    else if (Data > oggi)
        v.errore(Generali, QStringLiteral("Data non può essere successiva a ") + data(oggi));
    v.obbligatorio(Generali, QStringLiteral("Numero mancante"), QStringLiteral("Numero"), Numero, 20);
    v.ascii(Generali, QStringLiteral("Numero"), Numero);
    // Number, date and elements of the rectified invoice go together once the number or the date
    // is given. With only NumeroFR filled in, two messages follow: the missing date and the
    // missing elements. ElementiRettificati alone does not start the check.
    if (semplificata(TipoDocumento) && (!NumeroFR.isEmpty() || DataImpostata(DataFR))) {
        if (NumeroFR.isEmpty()) v.errore(Generali, QStringLiteral("Numero fattura rettificata mancante"));
        if (!DataImpostata(DataFR)) v.errore(Generali, QStringLiteral("Data fattura rettificata mancante"));
        if (ElementiRettificati.isEmpty())
            v.errore(Generali, QStringLiteral("Elementi rettificati fattura rettificata mancanti"));
        else if (ElementiRettificati.length() > 1000)
            v.errore(Generali,
                     QStringLiteral("Elementi rettificati fattura rettificata non può superare i 1000 caratteri"));
    }

    // Withholding and agents' fund.
    const bool conRitenuta = std::fabs(ImportoRitenuta) > 0.009 && AliquotaRitenuta > 0.009;
    // A rate of 20 with an amount of 0 gives this message alone: conRitenuta is then false, so
    // type and payment reason are not asked for until the amount is there.
    if (std::fabs(ImportoRitenuta) < 0.01 && AliquotaRitenuta > 0.009)
        v.errore(Ritenuta, QStringLiteral("Importo Ritenuta mancante"));
    if (std::fabs(AliquotaRitenuta) < 0.01 && ImportoRitenuta > 0.009)
        v.errore(Ritenuta, QStringLiteral("Aliquota Ritenuta mancante"));
    if (conRitenuta && TipoRitenuta == TFTE_TipoRitenuta::Nessuno)
        v.errore(Ritenuta,
                 QStringLiteral("Tipo cliente per ritenuta d'acconto mancante (settare in anagrafica clienti pag 1)"));
    if (conRitenuta && CausalePagamento == TFTE_CausalePagamento::Nessuna)
        v.errore(Ritenuta, QStringLiteral("Causale Pagamento mancante"));
    if (std::fabs(ImportoEnasarco) < 0.01 && AliquotaEnasarco > 0.009)
        v.errore(Ritenuta, QStringLiteral("Importo Enasarco mancante"));
    if (std::fabs(AliquotaEnasarco) < 0.01 && ImportoEnasarco > 0.009)
        v.errore(Ritenuta, QStringLiteral("Aliquota Ritenuta mancante"));
    // The VAT of the contribution of a read TC07 fund asks for a nature when
    // its rate is 0, as the fund rule below does.
    if (TipoCassa == TFTE_TipoCassa::TC07 && std::fabs(ImportoEnasarco) > 0.009 && AliquotaIVAEnasarco == 0
        && NaturaEnasarco == TFTE_Natura::Nessuna)
        v.errore(Ritenuta, QStringLiteral("Natura Aliquota IVA Enasarco mancante"));

    // Pension fund.
    if (std::fabs(ImportoContributoCassa) > 0.01 && TipoCassa == TFTE_TipoCassa::Nessuno)
        v.errore(Cassa, QStringLiteral("Tipo Cassa Previdenziale mancante"));
    // A contribution without VAT has to say why, as a line with rate 0 does. A rate other than 0
    // needs no nature here.
    if (std::fabs(ImportoContributoCassa) > 0.01 && AliquotaIVACassa == 0 && NaturaCassa == TFTE_Natura::Nessuna)
        v.errore(Cassa, QStringLiteral("Natura Aliquota IVA Cassa Previdenziale mancante"));
    v.lunghezza(Cassa, QStringLiteral("Riferimento Amministrazione Cassa Previdenziale"),
                RiferimentoAmministrazioneCassa, 20);

    // References.
    for (const TFTE_RifDocColl& r : rifOrdiniAcquisto_) {
        // Neither check objects to an empty identifier, so a reference without one raises nothing
        // here. The messages quote the value, which is how the user finds the reference among
        // several.
        v.lunghezza(OrdineAcquisto, QStringLiteral("Id ordine acquisto"), r.IdDocumento, 20);
        v.ascii(OrdineAcquisto, QStringLiteral("Id ordine acquisto"), r.IdDocumento);
        v.lunghezza(OrdineAcquisto, QStringLiteral("Codice CIG"), r.CodiceCIG, 15);
        v.ascii(OrdineAcquisto, QStringLiteral("Codice CIG"), r.CodiceCIG);
    }
    for (const TFTE_RifDocColl& r : rifFattureCollegate_) {
        v.lunghezza(FattureCollegate, QStringLiteral("Id Fatture collegate"), r.IdDocumento, 20);
        v.ascii(FattureCollegate, QStringLiteral("Id Fatture collegate"), r.IdDocumento);
    }
    // The linked invoice of the document is written only with both its
    // number and its date.
    if (!NumeroFatturaCollegata.isEmpty() && !DataImpostata(DataFatturaCollegata))
        v.errore(FattureCollegate, QStringLiteral("Data fattura collegata mancante"));
    // With the check above, a message appears when exactly one of number and date is given; both
    // present or both absent is accepted.
    if (NumeroFatturaCollegata.isEmpty() && DataImpostata(DataFatturaCollegata))
        v.errore(FattureCollegate, QStringLiteral("Numero fattura collegata mancante"));
    v.lunghezza(FattureCollegate, QStringLiteral("Id Fatture collegate"), NumeroFatturaCollegata, 20);
    v.ascii(FattureCollegate, QStringLiteral("Id Fatture collegate"), NumeroFatturaCollegata);
    for (const TFTE_RifDocColl& r : rifDDT_) {
        v.lunghezza(DatiDDT, QStringLiteral("Numero DDT"), r.IdDocumento, 20);
        v.ascii(DatiDDT, QStringLiteral("Numero DDT"), r.IdDocumento);
    }

    // Lines.
    for (const TFTE_Riga& r : righe_) {
        // The suffix that leads the user to the row. NumeroLinea is the number stored in the row,
        // not its position in this loop.
        const QString alla = QStringLiteral(" alla riga ") + QString::number(r.NumeroLinea);
        // lunghezza() has no parameter for the row, so the check is spelled out here to let the
        // message end with the suffix.
        if (r.CodiceValore.length() > 35)
            v.errore(Linee, QStringLiteral("Codice articolo") + tra(r.CodiceValore)
                                + QStringLiteral(" supera la dimensione massima (35)") + alla);
        if (r.Descrizione.isEmpty()) v.errore(Linee, QStringLiteral("Descrizione mancante") + alla);
        v.lunghezza(Generali, QStringLiteral("Descrizione"), r.Descrizione, 1000);
        if (r.UnitaMisura.length() > 10)
            v.errore(Linee, QStringLiteral("Unità di misura") + tra(r.UnitaMisura)
                                + QStringLiteral(" supera la dimensione massima (10)") + alla);
        if (!r.UnitaMisura.isEmpty() && !SoloLettereECifre(r.UnitaMisura))
            v.errore(Linee, QStringLiteral("Unità di misura") + tra(r.UnitaMisura)
                                + QStringLiteral(" deve essere alfanumerica"));
        // Unit prices are written with up to six decimals, so the threshold lets the smallest of
        // them, 0.000001, through. Descriptive rows and Enasarco rows may have no price.
        if (!r.Descrittiva && !r.RigaEnasarco && std::fabs(r.PrezzoUnitario) < 0.000001)
            v.errore(Linee, QStringLiteral("Prezzo unitaro mancante") + alla);
        // Descriptive rows are checked too. With rate 0 and no nature the result is 1, with N4 and
        // a rate of 22 it is 3; a result of 0 falls to the default and adds nothing.
        switch (ControlloNatura(r.Natura, BloccoNatureObsolete, r.AliquotaIVA)) {
        case 1: v.errore(Linee, QStringLiteral("Natura IVA (esenzione) mancante") + alla); break;
        case 2:
            v.errore(Linee, QStringLiteral("Natura IVA ") + TestoNatura(r.Natura) + QStringLiteral(" obsoleta") + alla);
            break;
        case 3:
            v.errore(Linee, QStringLiteral("Natura IVA (esenzione) presente a fronte di un'aliquota IVA diversa da 0")
                                + alla);
            break;
        default: break;
        }
        v.lunghezza(Generali, QStringLiteral("Riferimento Amministrazione"), r.RiferimentoAmministrazione, 20);
        v.ascii(Generali, QStringLiteral("Riferimento Amministrazione"), r.RiferimentoAmministrazione, alla);
        v.ascii(Linee, QStringLiteral("Tipo codice articolo"), r.CodiceTipo, alla);
        if (!r.ProtocolloIntento.isEmpty() && !DataImpostata(r.DataIntento))
            v.errore(Generali, QStringLiteral("Per la dichiarazione d'intento è stato specificato il n° protocollo "
                                              "rilasciato dall'Agenzia delle Entrate ma non la data di rilascio"));
        // The date is part of the condition so that a row without it gets only the message above;
        // the clash with Enasarco shows up once the date is filled in.
        if (!r.ProtocolloIntento.isEmpty() && DataImpostata(r.DataIntento) && r.RigaEnasarco)
            v.errore(Generali, QStringLiteral("Non è possibile utilizzare ENASARCO in un documento con la "
                                              "dichiarazione d'intento"));
        // A row with rate 0 and no nature is not repeated here, because ControlloNatura has
        // already reported it. The ordinary file admits more natures, so the test depends on the
        // document type.
        if (semplificata(TipoDocumento) && r.AliquotaIVA == 0 && r.Natura != TFTE_Natura::Nessuna
            && !NaturaAmmessaSemplificata(r.Natura))
            v.errore(Linee, QStringLiteral("Natura IVA (esenzione) non consentita nella versione semplificata") + alla);
        // Quantity 0 would make the total 0 and lose the price. The reverse, a quantity without a
        // price, is covered by the price check above.
        if (!zero(r.PrezzoUnitario) && zero(r.Quantita))
            v.errore(Linee, QStringLiteral("Prezzo assegnato ma quantità mancante") + alla);
        // Quantities carry no sign in the file: a credit note is one by its type.
        if (r.Quantita < 0 && !zero(r.Quantita)) v.errore(Linee, QStringLiteral("Quantità negativa") + alla);
    }

    // VAT summary.
    for (const TFTE_RiepilogoIVA& r : riepiloghiIVA_) {
        // The summary is checked on its own and not derived from the rows, so one wrong nature can
        // give a message here and another under the lines.
        switch (ControlloNatura(r.Natura, BloccoNatureObsolete, r.AliquotaIVA)) {
        case 1:
            v.errore(Riepilogo, QStringLiteral("Nel riepilogo IVA è stata individuata un'esenzione per la quale non "
                                               "è stata definita la natura"));
            break;
        case 2:
            v.errore(Riepilogo, QStringLiteral("Nel riepilogo IVA è stata individuata la natura ") + TestoNatura(r.Natura)
                                    + QStringLiteral(" che è obsoleta"));
            break;
        case 3:
            v.errore(Riepilogo, QStringLiteral("Nel riepilogo IVA è stata individuata una natura di esenzione a "
                                               "fronte di un'aliquota IVA diversa da 0"));
            break;
        default: break;
        }
        // The legal reference is asked for only when rate 0 comes with a nature. Without a nature
        // the group has already been reported by case 1, and adding a second message would not
        // help.
        const bool esente = r.AliquotaIVA == 0 && r.Natura != TFTE_Natura::Nessuna;
        if (esente && r.RiferimentoNormativo.isEmpty())
            v.errore(Riepilogo, QStringLiteral("Nel riepilogo IVA è stata individuata un'esenzione per la quale non "
                                               "è stato definito il riferimento normativo"));
        if (esente && r.RiferimentoNormativo.length() > 100)
            v.errore(Riepilogo, QStringLiteral("Nel riepilogo IVA è stato usato il riferimento normativo")
                                    + tra(r.RiferimentoNormativo) + QStringLiteral(" che supera la dimensione ")
                                    + QStringLiteral("massima (100)"));
        // Under split payment the buyer pays to the State the VAT shown on the invoice; under
        // reverse charge the invoice shows none. A group therefore cannot be both.
        if (r.EsigibilitaIVA == TFTE_EsigibilitaIVA::S && inversioneContabile(r.Natura))
            v.errore(Riepilogo, QStringLiteral("Per l'aliquota IVA ") + FormattaNumeroFormato(QStringLiteral("##0.00"), r.AliquotaIVA)
                                    + QStringLiteral(" è stata ")
                                    + QStringLiteral("definita come esigibilità la scissione dei pagamenti e natura ")
                                    + QStringLiteral("di tipo N6 (inversione contabile): questo abbinamento non è ")
                                    + QStringLiteral("consentito"));
    }

    // Payment instalments.
    for (const TFTE_RiepilogoPagamenti& p : pagamenti_) {
        // The due date is kept apart from the full description because the message for a missing
        // amount uses it alone: there is no amount worth showing in that case.
        const QString del = QStringLiteral(" del ") + data(p.DataScadenzaPagamento);
        const QString scadenza = QStringLiteral("per la scadenza da ") + importo(p.ImportoPagamento) + del;
        if (p.CondizioniPagamento == TFTE_CondizioniPagamento::Nessuna)
            v.errore(DatiPagamento, QStringLiteral("Condizioni pagamento mancante ") + scadenza);
        if (p.ModalitaPagamento == TFTE_ModalitaPagamento::Nessuna)
            v.errore(DatiPagamento, QStringLiteral("Modalità pagamento mancante ") + scadenza);
        if (std::fabs(p.ImportoPagamento) < 0.01)
            v.errore(DatiPagamento, QStringLiteral("Importo pagamento mancante per la scadenza") + del);
        if (p.IBAN.length() > 34)
            v.errore(DatiPagamento, QStringLiteral("IBAN") + tra(p.IBAN)
                                        + QStringLiteral(" supera la dimensione massima (34) ") + scadenza);
        if (!p.IBAN.isEmpty() && p.IBAN.length() < 15)
            v.errore(DatiPagamento, QStringLiteral("IBAN") + tra(p.IBAN)
                                        + QStringLiteral(" non raggiunge la dimensione minima (15) ") + scadenza);
        // The three tests divide the lengths without overlap: over 34 too long, 1 to 14 too short,
        // 15 to 34 by pattern. The pattern spans the same range, 2 + 2 + 11 = 15 up to 2 + 2 + 30
        // = 34, so the limits have to be changed together. Only the shape is tested; the two check
        // digits are not recomputed.
        if (p.IBAN.length() >= 15 && p.IBAN.length() <= 34) {
            static const QRegularExpression iban(QStringLiteral("^[a-zA-Z]{2}[0-9]{2}[a-zA-Z0-9]{11,30}$"));
            if (!iban.match(p.IBAN).hasMatch())
                v.errore(DatiPagamento, QStringLiteral("IBAN") + tra(p.IBAN)
                                            + QStringLiteral(" non valido (sigla del paese, 2 cifre di controllo e il "
                                                             "conto, senza spazi) ") + scadenza);
        }
        if (!p.BIC.isEmpty()) {
            // Six letters for bank and country, two characters for the place, and an optional
            // branch of three, so only 8 or 11 characters match. The place cannot begin with 0 or
            // 1 nor end with the letter O. Lower-case letters fail.
            static const QRegularExpression bic(QStringLiteral("^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
            if (!bic.match(p.BIC).hasMatch())
                v.errore(DatiPagamento, QStringLiteral("BIC") + tra(p.BIC) + QStringLiteral(" non valido ") + scadenza);
        }
        // A bank transfer needs an account to pay into, so the missing IBAN blocks the invoice. On
        // a credit note (TD04) the same gap is only a warning, given by Segnalazioni(); the two
        // conditions have to stay complementary.
        if (TipoDocumento != TFTE_TipoDocumento::TD04 && p.ModalitaPagamento == TFTE_ModalitaPagamento::MP05
            && p.IBAN.isEmpty())
            v.errore(DatiPagamento, QStringLiteral("IBAN mancante ") + scadenza
                                        + QStringLiteral(" (condizione pagamento: Bonifico)"));
        if (!p.ABI.isEmpty() && p.ABI.length() != 5)
            v.errore(DatiPagamento, QStringLiteral("ABI") + tra(p.ABI) + QStringLiteral(" non rispetta la dimensione prevista (5) ")
                                        + scadenza);
        if (!p.CAB.isEmpty() && p.CAB.length() != 5)
            v.errore(DatiPagamento, QStringLiteral("CAB") + tra(p.CAB) + QStringLiteral(" non rispetta la dimensione prevista (5) ")
                                        + scadenza);
        // Digits are tested only at the right length, since the two checks above have reported any
        // other. The pairs hold pointers into p, so no text is copied.
        for (const auto& [nome, codice] : {std::pair{"ABI", &p.ABI}, std::pair{"CAB", &p.CAB}})
            if (codice->length() == 5 && !SoloCifre(*codice))
                v.errore(DatiPagamento, QLatin1String(nome) + tra(*codice) + QStringLiteral(" non valido (5 cifre) ")
                                            + scadenza);
        if (p.IstitutoFinanziario.length() > 80)
            v.errore(DatiPagamento, QStringLiteral("Istituto finanziario") + tra(p.IstitutoFinanziario)
                                        + QStringLiteral(" supera la dimensione massima (80) ") + scadenza);
        if (p.CodicePagamento.length() > 60)
            v.errore(DatiPagamento, QStringLiteral("Codice pagamento") + tra(p.CodicePagamento)
                                        + QStringLiteral(" supera la dimensione massima (60) ") + scadenza);
        // ascii() appends the suffix as it stands and scadenza has no leading blank, so one is
        // added here.
        v.ascii(DatiPagamento, QStringLiteral("Codice pagamento"), p.CodicePagamento, QLatin1Char(' ') + scadenza);
    }
    return errori;
}

namespace {

// The characters the texts of the simplified file may hold: the printable
// ones of Basic Latin and of the Latin-1 Supplement.
bool testoLatino(const QString& testo)
{
    // Tabs, line breaks and the range 0x7F to 0x9F are refused along with everything above 0xFF.
    // An empty text passes.
    for (QChar c : testo) {
        const char16_t u = c.unicode();
        if (!((u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF))) return false;
    }
    return true;
}

} // namespace

// Holds only the extra rules of the simplified file. Lengths, VAT and payments are in Errori(),
// and neither function calls the other, so a simplified document has to go through both. It
// changes nothing in the document and can be const.
TFTE_Errori TFTE_Documento::ErroriSemplificata() const
{
    TFTE_Errori errori;
    Verifica v(errori);
    // As the writer writes it: a sign with an ASCII form passes.
    const auto latino = [&v](int sezione, const char* etichetta, const QString& valore) {
        // The text is tested after conversion but quoted as the user typed it. "Caffè € 5" is
        // tested as "Caffè EUR 5" and passes, while a Greek "Ω" has no ASCII form, stays as it is
        // and is reported.
        if (!testoLatino(TestoSemplificatoFTE(valore)))
            v.errore(sezione, QLatin1String(etichetta) + tra(valore)
                                  + QStringLiteral(" contiene caratteri non ammessi nella versione semplificata"));
    };
    const TFTE_Cedente& c = Cedente;
    if (c.CAP.isEmpty()) v.errore(CedentePrestatore, QStringLiteral("Cap mancante"));
    v.codiceFiscale(CedentePrestatore, c.CodiceFiscale);
    latino(CedentePrestatore, "Ragione sociale", c.Denominazione);
    latino(CedentePrestatore, "Nome", c.Nome);
    latino(CedentePrestatore, "Cognome", c.Cognome);
    latino(CedentePrestatore, "Indirizzo", c.Indirizzo);
    latino(CedentePrestatore, "Civico", c.NumeroCivico);
    latino(CedentePrestatore, "Comune", c.Comune);
    const TFTE_Cessionario& b = Cessionario;
    if (b.CAP.isEmpty()) v.errore(CessionarioCommittente, QStringLiteral("Cap mancante"));
    v.codiceFiscale(CessionarioCommittente, b.CodiceFiscale);
    latino(CessionarioCommittente, "Ragione sociale", b.Denominazione);
    latino(CessionarioCommittente, "Nome", b.Nome);
    latino(CessionarioCommittente, "Cognome", b.Cognome);
    latino(CessionarioCommittente, "Indirizzo", b.Indirizzo);
    latino(CessionarioCommittente, "Numero civico", b.NumeroCivico);
    latino(CessionarioCommittente, "Comune", b.Comune);
    latino(Generali, "Numero", Numero);
    latino(Generali, "Numero fattura rettificata", NumeroFR);
    latino(Generali, "Elementi rettificati", ElementiRettificati);
    // A row whose total is exactly 0 is skipped, so its description cannot block the invoice.
    for (const TFTE_Riga& r : righe_)
        if (r.PrezzoTotale != 0)
            latino(Linee, "Descrizione", r.Descrizione);
    return errori;
}

// Collects what the user should know but may accept. Texts come first for every document type; the
// payment part at the end concerns credit notes only. Nothing in the document is changed.
TFTE_Errori TFTE_Documento::Segnalazioni() const
{
    TFTE_Errori segnalazioni;
    // Free texts longer than the schema admits once written: the writer cuts
    // them at a word.
    auto lungo = [&](int sezione, const char* etichetta, const QString& testo, int massimo,
                     const QString& dove = QString()) {
        // The length measured is that of the text as written. A company name of 78 characters with
        // two "€" is within 80 for Errori(), but becomes 78 + 4 = 82 with each "€" as "EUR" and is
        // warned about here.
        if (TestoOltreLimiteFTE(testo, massimo))
            segnalazioni.append({sezione, QLatin1String(etichetta) + dove + QStringLiteral(" supera i ") +
                                              QString::number(massimo) +
                                              QStringLiteral(" caratteri ammessi: nel file è troncato con \"...\"")});
    };
    lungo(CedentePrestatore, "Ragione sociale", Cedente.Denominazione, 80);
    lungo(CedentePrestatore, "Indirizzo", Cedente.Indirizzo, 60);
    lungo(CedentePrestatore, "Comune", Cedente.Comune, 60);
    lungo(CessionarioCommittente, "Ragione sociale", Cessionario.Denominazione, 80);
    lungo(CessionarioCommittente, "Indirizzo", Cessionario.Indirizzo, 60);
    lungo(CessionarioCommittente, "Comune", Cessionario.Comune, 60);
    // The two texts of Causale go over several elements: cut only past
    // what those hold.
    const auto causale = [&](const char* etichetta, const QString& testo) {
        bool tagliato = false;
        // The pieces are thrown away and only the flag is used. Asking the same function that
        // divides the text avoids guessing from its length, since the result also depends on the
        // conversion. The message gives the nominal room, 200 * 5 = 1000 characters.
        TestiScrittiFTE(testo, LunghezzaCausaleFTE, CausaliPerTestoFTE, &tagliato);
        if (tagliato)
            segnalazioni.append({Generali, QLatin1String(etichetta) + QStringLiteral(" supera i ") +
                                               QString::number(LunghezzaCausaleFTE * CausaliPerTestoFTE) +
                                               QStringLiteral(" caratteri ammessi: nel file è troncato con \"...\"")});
    };
    causale("Causale", Causale);
    causale("Causale aggiuntiva", CausaleAggiuntiva);
    // The row named only for a text cut (a thousand rows each would
    // compose their name for nothing).
    for (const TFTE_Riga& r : righe_)
        if (TestoOltreLimiteFTE(r.Descrizione, 1000))
            lungo(Linee, "Descrizione", r.Descrizione, 1000, QStringLiteral(" della riga ") + QString::number(r.NumeroLinea));
    // For the other types a transfer without an IBAN is already an error in Errori(). A new
    // warning that concerns all documents has to go above this return.
    if (TipoDocumento != TFTE_TipoDocumento::TD04) return segnalazioni;
    const QString nota = QStringLiteral(" (condizione pagamento: Bonifico, tipo documento: nota credito)");
    for (const TFTE_RiepilogoPagamenti& p : pagamenti_) {
        if (p.ModalitaPagamento != TFTE_ModalitaPagamento::MP05) continue;
        const QString scadenza = QStringLiteral("per la scadenza da ") + importo(p.ImportoPagamento)
                                 + QStringLiteral(" del ") + data(p.DataScadenzaPagamento);
        // The IBAN and the bank name are looked at separately, so one instalment can give two
        // warnings.
        if (p.IBAN.isEmpty())
            segnalazioni.append({DatiPagamento, QStringLiteral("IBAN mancante ") + scadenza + nota});
        if (p.IstitutoFinanziario.isEmpty())
            segnalazioni.append({DatiPagamento, QStringLiteral("Istituto finanziario mancante ") + scadenza + nota});
    }
    return segnalazioni;
}

// Replaces whatever the list held and returns true when nothing blocks the invoice. Like Errori(),
// it may shorten the VAT numbers of the document.
bool TFTE_Documento::VerificaErrori(QStringList& errori)
{
    errori = righeDi(Errori());
    return errori.isEmpty();
}

// For a document type outside the simplified three, the list is emptied and the result is true
// without any check being run.
bool TFTE_Documento::VerificaErroriSemplificata(QStringList& errori) const
{
    errori = semplificata(TipoDocumento) ? righeDi(ErroriSemplificata()) : QStringList();
    return errori.isEmpty();
}

// The messages are built and dropped, so this costs as much as VerificaErrori and has the same
// effect on the VAT numbers.
bool TFTE_Documento::SenzaErrori()
{
    QStringList scarto;
    return VerificaErrori(scarto);
}

// False means there is something to show, not that the invoice is blocked: that answer comes from
// VerificaErrori and VerificaErroriSemplificata.
bool TFTE_Documento::VerificaSegnalazioni(QStringList& segnalazioni)
{
    segnalazioni = righeDi(Segnalazioni());
    return segnalazioni.isEmpty();
}
