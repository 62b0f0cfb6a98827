#pragma once
// The rules of the invoice header page as functions of values in and
// values out: the header values without a control of their own, how the
// page's amounts are read (the store's value forms are those of every
// header page, ValoriTestata.h), the stamp duty the amounts ask for, the
// fill rule of the hook, the discount step of the hook, the
// letter-of-intent step, and what the instalments forbid to change.
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>

#include "documents/core/editor/ValoriTestata.h"
#include "framework/db/ErroreSql.h"

namespace warf {

// The header values the page carries without a control: the hook fills
// them, the store writes them back. A date that is not valid is none.
struct TValoriTestataFattura {
    QString Vettore, Porto, TrasportoACura;
    std::array<QString, 6> Destinazione;   // RAGSOCDEST, INDIRIZZODEST, CAPDEST, CITTADEST, PROVINCIADEST, NAZIONEDEST
    QString Note, MostraInValuta, Divisa, Cambio, Protocollo;
    QDate DataProtocollo;
    QString TrasportoMail, TrasportoTelefono;
};

// The destination columns, in the order of TValoriTestataFattura::Destinazione.
const std::array<const char*, 6>& ColonneDestinazione();

// The texts of the amounts as loaded (all empty for a new header): a store
// that finds one of them changed recomputes the totals.
struct TImportiCaricati {
    QString PercSconto, SpeseBancarie, SpeseTrasporto, SpeseImballo, Articolo15A, Articolo15B, Arrotondamento;
    bool operator==(const TImportiCaricati&) const = default;
};

// The customer hooked (or its invoice holder), as CLIENTI gives it with
// its payment term; the payment is the alternative one when asked.
struct TDatiClienteFattura {
    QString Agente, CodiceBanca, DescrizioneBanca, Abi, Cab, Conto, Vettore, Porto, Pagamento;
    int SpeseIncasso = 0;   // 2 stamp duty, 3 bank charges, 4 both
    QString NumeroLettera, Protocollo;
    QDate DataProtocollo;
    std::array<QString, 6> Destinazione;   // DRAGSOC1 ... DNAZIONE1
    QString Email, MailOrdini, MailFatturazione, Telefono1, Telefono2;
    // Its own name and address (the destination when the invoice goes to
    // its holder): RAGSOC, INDIRIZZO with the house number, CAP, CITTA,
    // PROVINCIA, NAZIONE.
    std::array<QString, 6> Indirizzo;
    bool ConLettera() const { return !NumeroLettera.isEmpty() || !Protocollo.isEmpty(); }
};

// A displayed amount read as a number; false when it is not one (an empty
// text is not one either).
bool LeggiImporto(const QString& testo, double& valore);

// The stamp-duty choice once the amounts are known: an empty choice becomes
// "Bollo" when the amount added (or else the amount subtracted) outside the
// VAT base reads as a number above 0; any other choice stays.
QString BolloDaImporti(const QString& bollo, const QString& articolo15A, const QString& articolo15B);

// The fill rule of the hook: the value proposed goes into an empty target,
// or into any target when `sovrastante`. True when the target was set.
bool Proponi(QString& destinazione, const QString& proposto, bool sovrastante);

// The discount step of the hook for the customer's combined discount
// `sconto` and the header's current discount text.
enum class TPassoSconto {
    Nessuno,       // nothing changes
    AvvisoTesto,   // the invoice already has rows: the warning, nothing changes
    Sostituisci,   // the header had no discount: it takes the customer's
    Domanda,       // "Riassegnare lo sconto?": Yes takes the customer's
};
TPassoSconto PassoSconto(double sconto, const QString& scontoTestata, bool conRighe);
// The customer's discount as the header shows it (rounded to 4 decimals,
// decimal comma, no trailing zeros).
QString TestoSconto(double sconto);

// The letter-of-intent step of the hook for a party with or without a
// letter (its number or its protocol) and the header's notes.
enum class TPassoLettera {
    Nessuno,             // fill mode without letter, or notes kept in fill mode
    SvuotaConAvviso,     // overwrite, no letter: warn when notes and protocol, clear protocol and date
    Domanda,             // a letter and notes shorter than 3: ask to generate the exemption notes
    SostituisciProtocollo,   // overwrite, a letter, notes of 3 or more: warn when set, take the party's protocol
};
TPassoLettera PassoLettera(bool conLettera, const QString& note, bool sovrastante);

// The goods-subject kind of a line and type: the warehouse kind of the
// line's warehouse ("CLI" or "FOR") when the line shows the subject and the
// type has a stock causal; else empty. The subject is shown for "CLI" and
// "FOR" only.
QString TipoSoggettoMerce(bool lineaEspone, const QString& causale, const QString& tipoMagazzino);
inline bool SoggettoMerceEsposto(const QString& tipo)
{
    return tipo == QLatin1String("CLI") || tipo == QLatin1String("FOR");
}

// What the instalments of an invoice forbid to change: the stored header
// against the page. The first difference gives the text after "Attenzione:
// sono presenti delle scadenze." and the line break; empty when none.
struct TConfrontoScadenze {
    QString CodicePersona;
    std::array<QString, 5> Banca;   // code, name, ABI, CAB, account
    QString Pagamento;
    QString Decorrenza;             // the date as "dd/MM/yyyy"; the page's empty one is not compared
    QString PercSconto;             // the discount text
    QString Totale;                 // the total text ("(Memorizza)" after a charge changed)
};
QString DifferenzaConScadenze(const TConfrontoScadenze& memorizzato, const TConfrontoScadenze& pagina, bool acquisto);

} // namespace warf
