// The header row of every page of an invoice's print session: the
// invoice with its party and look-ups, the destination printed as "IDEM"
// when it is the party's own, the payment description and the first five
// instalments, from the company's own instalments or the legacy accounting.
#include <QCheckBox>
#include <QLocale>
#include <memory>

#include "accounting/instalments/DMScadPag.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "printing/core/InserimentoStampa.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"

namespace warf {

namespace {

// One instalment in the form both sources are brought to before the page loop. The date is text
// already formatted for print and may be empty.
struct TRataStampa {
    QString Data;
    // A variant rather than a double, so that an amount that is not known stays null and is not
    // taken for zero.
    QVariant Importo;
};

// Turns the amount text given by the hooks module into a number. "12,50" becomes "12.50" and then
// 12.5; blank text, or text that does not parse after the replacement, gives a null variant and
// not 0.
QVariant importoRata(const QString& testo)
{
    QString t = testo.trimmed();
    if (t.isEmpty()) return QVariant();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

} // namespace

// Reads everything once, ahead of the page loop, and then inserts `pagine` rows that differ only
// in NPAGINA; with `pagine` at 0 nothing is inserted. TotalePaia and CausaleXML are taken from the
// form as they stand, so they must have their final values before this call.
void TStFattureForm::scriviTestate(TSessioneStampa& s, int pagine)
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    const qint64 id = IdDocumento.toLongLong();
    // A table name cannot be a bound parameter, so it is joined to the text through
    // checkedIdentifier, while the ID is bound.
    const QVariantMap a = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) +
                                             QStringLiteral(" WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), id}});
    // Look-up of one row by its CODICE. A blank code runs no query and gives an empty map, from
    // which every later value() is an invalid variant, so an invoice without, say, an agent needs
    // no special case below. The table name goes into the statement unchecked: pass only literals,
    // as the calls here do.
    auto per = [&](const char* tabella, const QVariant& valore) {
        if (valore.toString().trimmed().isEmpty()) return QVariantMap();
        return LeggiRiga(ctx, QStringLiteral("SELECT * FROM %1 WHERE CODICE = :K").arg(QString::fromLatin1(tabella)),
                         {{QStringLiteral("K"), valore}});
    };
    // The party is the supplier on a purchase and the customer on a sale; `b` serves both from
    // here on, so the columns read from it in the page loop are asked of either table.
    const QVariantMap b = Acquisto ? per("FORNITO", a.value(QStringLiteral("CODICEFORNITORE")))
                                   : per("CLIENTI", a.value(QStringLiteral("CODICECLIENTE")));
    const QVariantMap pag = per("PAGAMENT", a.value(QStringLiteral("PAGAMENTO")));
    const QVariantMap ag = per("AGENTI", a.value(QStringLiteral("CODICEAGENTE")));
    const QVariantMap div = per("DIVISE", a.value(QStringLiteral("DIVISA")));
    const QVariantMap vet = per("VETTORI", a.value(QStringLiteral("VETTORE")));
    const QVariantMap por = per("PORTO", a.value(QStringLiteral("PORTO")));
    const QVariantMap ope = per("OPERATOR", a.value(QStringLiteral("OPERATORE")));

    // 2. The destination.
    const TBloccoIndirizzo parte = BloccoIndirizzo(b);
    // Text of an invoice column, trimmed; a NULL or absent column gives an empty string.
    auto txt = [&](const char* n) { return a.value(QString::fromLatin1(n)).toString().trimmed(); };
    const TBloccoIndirizzo dest{txt("RAGSOCDEST"), txt("INDIRIZZODEST"), txt("CAPDEST"), txt("CITTADEST"),
                                txt("PROVINCIADEST"), txt("NAZIONEDEST")};
    // A blank destination name is enough for "IDEM": with RAGSOCDEST empty and INDIRIZZODEST
    // filled in, the address is not compared and is not printed either.
    const bool idem = dest.RagSoc.isEmpty() || StessoIndirizzo(dest, parte);

    // 3. Instalments; 4. the payment description.
    const bool proprie = tabX("ModoContabScad") == QLatin1String("1");
    const QString linea = txt("LINEA");
    std::vector<TRataStampa> rate;
    // The default description, which only the hooks branch below may replace.
    QString pagamento = pag.value(QStringLiteral("DESCRIZIONE")).toString();
    if (!proprie) {
        // The documents module's hooks module, or one of our own for this
        // fill when the dialog was opened on a module that holds none.
        std::unique_ptr<TDataModuleAzinel> proprio;
        // `az` is a borrowed pointer in either case. `proprio` owns the module made here and is
        // declared outside the inner block so that it outlives the last call through `az`.
        TDataModuleAzinel* az = dm->ModuloAzinel;
        if (!az) {
            proprio = std::make_unique<TDataModuleAzinel>(dm->SlotContesto);
            az = proprio.get();
        }
        {
            // The hooks number instalments from 1. The print table is filled for five at most, so
            // a count of 7 reads 1 to 5 and a count of 0 or less reads none.
            const int n = az->RiceviNumeroRateEst(IdDocumento, linea);
            for (int k = 1; k <= std::min(n, 5); ++k)
                rate.push_back({az->RiceviDataScadenzaEst(IdDocumento, linea, k),
                                importoRata(az->RiceviImportoScadenzaEst(IdDocumento, linea, k))});
            // With this function enabled the hooks' description wins even when it is empty: an
            // invoice without a payment code then prints no description.
            if (az->FunzioneEsternaAbilitata(6))
                pagamento = txt("PAGAMENTO").isEmpty() ? QString() : az->DecodificaDescrizionePagamentEst(txt("PAGAMENTO"));
        }
    } else {
        TDataModuleScadPagF modulo(dm->SlotContesto);
        ArrayOfScadenze lista;
        // The loader takes the date as text in this fixed format; an invoice without a date passes
        // an empty string.
        const QString data = a.value(QStringLiteral("DATADOCUMENTO")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        // A purchase is also identified by its supplier, since two suppliers can give their
        // invoices the same number on the same day.
        if (Acquisto) modulo.CaricaScadForDocumento(data, txt("NDOCUMENTO"), linea, txt("CODICEFORNITORE"), lista);
        else modulo.CaricaScadCliDocumento(data, txt("NDOCUMENTO"), linea, lista);
        // Keeps the order of the loaded list and stops at five. The amounts are already values
        // here, so they skip importoRata, and an invalid date becomes empty text.
        for (const TScadenza& r : lista) {
            if (rate.size() == 5) break;
            rate.push_back({r.DATASCADENZA.isValid() ? r.DATASCADENZA.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                            r.IMPORTORATA});
        }
    }

    // 5. One row per page.
    TInserimentoStampa ins(s, TabellaStFTTestate(), ColonneTabella(TabellaStFTTestate()));
    // Columns that have the same name in the invoice and in the print table and are copied
    // unchanged. DIVISA, VETTORE, PORTO and OPERATORE are left out on purpose of this list: the
    // invoice holds their codes, while the row gets their descriptions further down.
    const QStringList comeLette{
        QStringLiteral("DATADOCUMENTO"), QStringLiteral("DECORRENZAPAGAMENTO"), QStringLiteral("DATAINIZIOTRASP"),
        QStringLiteral("NDOCUMENTO"), QStringLiteral("TIPODOCUMENTO"), QStringLiteral("CODICECLIENTE"),
        QStringLiteral("CODICEFORNITORE"), QStringLiteral("CODICEAGENTE"), QStringLiteral("CODICEBANCA"),
        QStringLiteral("PAGAMENTO"), QStringLiteral("PAGATO"), QStringLiteral("STAMPATO"), QStringLiteral("REGISTRATO"),
        QStringLiteral("SCARICATO"), QStringLiteral("MOSTRAINVALUTA"), QStringLiteral("ACC"), QStringLiteral("COLLI"),
        QStringLiteral("BANCA"), QStringLiteral("CODICEBANCAABI"), QStringLiteral("CODICESPORTELLOCAB"),
        QStringLiteral("NCONTOCORRENTE"), QStringLiteral("ORAINIZIOTRASP"), QStringLiteral("TRASPORTOACURA"),
        QStringLiteral("ASPETTOBENI"), QStringLiteral("TOTALEMERCE"), QStringLiteral("PERCSCONTO"),
        QStringLiteral("NETTOMERCE"), QStringLiteral("SPESEBANCARIE"), QStringLiteral("SPESETRASPORTO"),
        QStringLiteral("SPESEIMBALLO"), QStringLiteral("TOTALEIMPONIBILE"), QStringLiteral("TOTALEIVA"),
        QStringLiteral("ARTICOLO15A"), QStringLiteral("ARTICOLO15B"), QStringLiteral("TOTALEDOCUMENTO"),
        QStringLiteral("CODICEINTREGISTRDOC"), QStringLiteral("PERCRITACC"), QStringLiteral("PERCENASARCO"),
        QStringLiteral("TOTNETTODAPAGARE"), QStringLiteral("INFO1"), QStringLiteral("INFO2"), QStringLiteral("CAMBIO"),
        QStringLiteral("PESO"), QStringLiteral("ARROTONDAMENTO")};
    // Each pass sets all the values again, not just the page number, so every row is complete by
    // itself.
    for (int p = 1; p <= pagine; ++p) {
        ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
        ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), p);
        for (const QString& c : comeLette) ins.Imposta(c, a.value(c));
        // The five VAT groups, with the number as a suffix: IMPONIBILE1, CODIVA1 and so on up to
        // ESENZIONE5.
        for (int k = 1; k <= 5; ++k)
            for (const char* c : {"IMPONIBILE", "CODIVA", "PERCIVA", "IMPOSTA", "ESENZIONE"}) {
                const QString n = QString::fromLatin1(c) + QString::number(k);
                ins.Imposta(n, a.value(n));
            }
        for (const char* c : {"RITACC", "ENASARCO"})
            ins.ImpostaTalQuale(QString::fromLatin1(c), NumeroStampa(a.value(QString::fromLatin1(c))));
        ins.Imposta(QStringLiteral("NOTE1"), a.value(QStringLiteral("NOTE")));
        ins.Imposta(QStringLiteral("SCONTO_FT"), a.value(QStringLiteral("SCONTO2")));
        ins.Imposta(QStringLiteral("DESCRIZIONEAGENTE"), ag.value(QStringLiteral("DESCRIZIONE")));
        ins.Imposta(QStringLiteral("DIVISA"), div.value(QStringLiteral("DESCRIZIONE")));
        ins.Imposta(QStringLiteral("VETTORE"), vet.value(QStringLiteral("DESCRIZIONE")));
        for (int k = 1; k <= 4; ++k)
            ins.Imposta(QStringLiteral("DESCRIZIONEVETTORE%1").arg(k), vet.value(QStringLiteral("DESCRIZIONE%1").arg(k)));
        ins.Imposta(QStringLiteral("PORTO"), por.value(QStringLiteral("DESCRIZIONE")));
        ins.Imposta(QStringLiteral("OPERATORE"), ope.value(QStringLiteral("DESCRIZIONE")));
        for (const char* c : {"CIN", "CF", "PIESTERA", "RAGSOC", "CAP", "CITTA", "PROVINCIA", "NAZIONE", "FAX", "TELEFONO1"})
            ins.Imposta(QString::fromLatin1(c), b.value(QString::fromLatin1(c)));
        ins.Imposta(QStringLiteral("INDIRIZZO"), parte.Indirizzo);
        const QString piEstera = b.value(QStringLiteral("PIESTERA")).toString().trimmed();
        // A foreign VAT number takes the place of the domestic one in PI, and is also copied to
        // its own column above. One made only of spaces counts as missing, and PI then passes as
        // read.
        ins.Imposta(QStringLiteral("PI"), piEstera.isEmpty() ? b.value(QStringLiteral("PI")) : QVariant(piEstera));
        ins.Imposta(QStringLiteral("DESCRIZIONEPAGAMENTO"), pagamento);
        // For "IDEM" only the name is set; the other destination columns get no value.
        if (idem) {
            ins.Imposta(QStringLiteral("RAGSOCDEST"), QStringLiteral("IDEM"));
        } else {
            ins.Imposta(QStringLiteral("RAGSOCDEST"), dest.RagSoc);
            ins.Imposta(QStringLiteral("INDIRIZZODEST"), dest.Indirizzo);
            ins.Imposta(QStringLiteral("CAPDEST"), dest.Cap);
            ins.Imposta(QStringLiteral("CITTADEST"), dest.Citta);
            ins.Imposta(QStringLiteral("PROVINCIADEST"), dest.Provincia);
            ins.Imposta(QStringLiteral("NAZIONEDEST"), dest.Nazione);
        }
        // `rate` counts from 0 and the columns from 1. Two instalments fill DATASCADENZA1 and 2
        // with their amounts, and 3 to 5 are not set. Both branches above stop at five, which
        // keeps the suffix within the columns.
        for (size_t k = 0; k < rate.size(); ++k) {
            ins.Imposta(QStringLiteral("DATASCADENZA%1").arg(k + 1), rate[k].Data);
            ins.ImpostaTalQuale(QStringLiteral("IMPORTOSCAD%1").arg(k + 1), rate[k].Importo);
        }
        ins.Imposta(QStringLiteral("COPIADEL"), QStringLiteral("COPIA"));
        // The condition groups as (Acquisto && checked) ? 1 : 0, so a sale stores 0 whatever the
        // box says. METTIPREZZIT below works alike, whereas NASCONDIINTESTAZIONE follows its box
        // for both kinds.
        ins.ImpostaTalQuale(QStringLiteral("NASCONDISCONTI"), Acquisto && CheckNascondiSconti->isChecked() ? 1 : 0);
        ins.ImpostaTalQuale(QStringLiteral("NASCONDIINTESTAZIONE"), CheckNascondiIntestazione->isChecked() ? 1 : 0);
        ins.ImpostaTalQuale(QStringLiteral("METTIPREZZIT"), Acquisto && CheckMettiPrezzi->isChecked() ? 1 : 0);
        // Birth data, SCONTOMAGGIORAZIONE and the total quantity are set for sales only; a
        // purchase row leaves these columns without a value.
        if (!Acquisto) {
            ins.Imposta(QStringLiteral("DATANASCITA"), b.value(QStringLiteral("PFDATANASCITA")));
            ins.Imposta(QStringLiteral("LUOGONASCITA"), b.value(QStringLiteral("PFLUOGONASCITA")));
            ins.Imposta(QStringLiteral("SCONTOMAGGIORAZIONE"), a.value(QStringLiteral("SCONTOMAGGIORAZIONE")));
            ins.ImpostaTalQuale(QStringLiteral("QUANTITATOTALEDOC"), TotalePaia);
        }
        ins.Imposta(QStringLiteral("XMLCAUSALE"), CausaleXML);
        ins.Esegui();
    }
}

} // namespace warf
