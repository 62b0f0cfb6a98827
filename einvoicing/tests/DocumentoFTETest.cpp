// The flat document (line numbering, the references the lines file, the
// reset) and the element tree with its lists.
#include "einvoicing/model/AlberoFTE.h"
#include "einvoicing/model/DocumentoFTE.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The default number 0 means "not given", so the document numbers the line by its place; a
// positive number such as 7 is kept.
TFTE_Riga riga(qint32 numero = 0)
{
    TFTE_Riga r;
    r.NumeroLinea = numero;
    r.Descrizione = QStringLiteral("Viti");
    return r;
}

// The line number stays 0, so the place in the document becomes the number that the reference
// lists. An empty id or a null date makes a line that is filed under no order.
TFTE_Riga rigaOrdine(const char* id, QDate data, const char* cig = "")
{
    TFTE_Riga r = riga();
    r.IdOrdineAcquisto = QString::fromLatin1(id);
    r.DataOrdineAcquisto = data;
    r.CodiceCIG = QString::fromLatin1(cig);
    return r;
}

// Reads the numbers back after the document has assigned them, so a whole sequence can be compared
// at once.
QList<qint32> numeri(const TFTE_Documento& d)
{
    QList<qint32> n;
    for (const TFTE_Riga& r : d.Righe()) n.append(r.NumeroLinea);
    return n;
}

} // namespace

TEST(DocumentoFTE, LinesAreNumberedByPositionUnlessGiven)
{
    TFTE_Documento d;
    d.AggiungiRiga(riga());
    d.AggiungiRiga(riga());
    d.AggiungiRiga(riga());
    EXPECT_EQ(numeri(d), (QList<qint32>{1, 2, 3}));
    // ImpostaRighe replaces the three lines added before, hence a count of 4 and not 7. A negative
    // number counts as not given, just like 0, and the given 7 does not shift its followers: the
    // third line gets 3, not 8.
    d.ImpostaRighe({riga(), riga(7), riga(-1), riga()});
    EXPECT_EQ(numeri(d), (QList<qint32>{1, 7, 3, 4}));
    EXPECT_EQ(d.NumeroRighe(), 4);

    // Riga takes an index from 0, not the line number, and gives access to the stored line, so the
    // change shows through Righe().
    d.Riga(1).CodiceIVA = 22;   // changed in place, as the import does
    EXPECT_EQ(d.Righe().at(1).CodiceIVA, 22);
    EXPECT_EQ(d.Righe().at(0).CodiceIVA, -1);
    // With four lines the last valid index is 3; 4 and -1 are the nearest values outside on both
    // sides.
    EXPECT_THROW(d.Riga(4), std::out_of_range);
    EXPECT_THROW(d.Riga(-1), std::out_of_range);
}

// The key of an entry is the number together with the date. Seven lines leave four entries, in the
// order in which their keys first appear: ORD1 January, ORD2, ORD1 February, ord1.
TEST(DocumentoFTE, OneReferencePerNumberAndDate)
{
    const QDate gen(2024, 1, 10), feb(2024, 2, 10);
    TFTE_Documento d;
    d.AggiungiRiga(rigaOrdine("ORD1", gen, "CIG1"));
    d.AggiungiRiga(rigaOrdine("ORD2", gen));
    d.AggiungiRiga(rigaOrdine("ORD1", gen, "CIG9"));   // the entry keeps its own CIG
    d.AggiungiRiga(rigaOrdine("ORD1", feb));
    d.AggiungiRiga(rigaOrdine("ORD1", QDate()));       // no date: not filed
    d.AggiungiRiga(rigaOrdine("", gen));               // no number: not filed
    d.AggiungiRiga(rigaOrdine("ord1", gen));           // the number is compared exactly

    const QList<TFTE_RifDocColl>& o = d.RifOrdiniAcquisto();
    // The test must stop here on a shorter list, because the checks below index up to entry 3.
    ASSERT_EQ(o.size(), 4);
    EXPECT_EQ(o[0].IdDocumento, "ORD1");
    EXPECT_EQ(o[0].Data, gen);
    EXPECT_EQ(o[0].NumeriLinea, (QList<qint32>{1, 3}));
    EXPECT_EQ(o[0].CodiceCIG, "CIG1");
    EXPECT_EQ(o[1].IdDocumento, "ORD2");
    EXPECT_EQ(o[1].NumeriLinea, (QList<qint32>{2}));
    EXPECT_EQ(o[2].Data, feb);
    EXPECT_EQ(o[2].NumeriLinea, (QList<qint32>{4}));
    EXPECT_EQ(o[3].IdDocumento, "ord1");
    // The fifth and sixth lines are filed nowhere but still take up their numbers, so this one is
    // 7 and not 5.
    EXPECT_EQ(o[3].NumeriLinea, (QList<qint32>{7}));

    // Transport notes and linked invoices are filed the same way, without CIG.
    TFTE_Riga n = riga(10);
    // One line carries both a transport note and a linked invoice, so a single AggiungiRiga has to
    // reach two lists.
    n.NumeroDDT = QStringLiteral("B5");
    n.DataDDT = gen;
    n.IdFatturaCollegata = QStringLiteral("F1");
    n.DataFatturaCollegata = feb;
    n.CodiceCIG = QStringLiteral("CIG2");
    d.AggiungiRiga(n);
    // With the number back at 0 the second copy is numbered by position: seven order lines and the
    // first copy precede it, so it becomes 9. The entry lists numbers in order of arrival, {10,
    // 9}, without sorting.
    n.NumeroLinea = 0;
    d.AggiungiRiga(n);
    ASSERT_EQ(d.RifDDT().size(), 1);
    EXPECT_EQ(d.RifDDT()[0].IdDocumento, "B5");
    EXPECT_EQ(d.RifDDT()[0].NumeriLinea, (QList<qint32>{10, 9}));
    EXPECT_EQ(d.RifDDT()[0].CodiceCIG, QString());
    ASSERT_EQ(d.RifFattureCollegate().size(), 1);
    EXPECT_EQ(d.RifFattureCollegate()[0].Data, feb);
    // A CIG without an order number files nothing, so the orders are still the four from above.
    EXPECT_EQ(d.RifOrdiniAcquisto().size(), 4);

    // The references name line numbers, so they have to go together with the lines.
    d.SvuotaRighe();
    EXPECT_EQ(d.NumeroRighe(), 0);
    EXPECT_TRUE(d.RifOrdiniAcquisto().isEmpty());
    EXPECT_TRUE(d.RifDDT().isEmpty());
    EXPECT_TRUE(d.RifFattureCollegate().isEmpty());
}

TEST(DocumentoFTE, AzzeraClearsEverythingAndLeavesNoVatCodeForTheFund)
{
    TFTE_Documento d;
    // Checked on a fresh document, so that the same -1 after Azzera is known to be the starting
    // value. A reset to plain zero would fail there.
    EXPECT_EQ(d.CodiceIVACassa, -1);
    d.AggiungiRiga(rigaOrdine("ORD1", QDate(2024, 1, 10)));
    d.AggiungiRiepilogoIVA({22, TFTE_Natura::Nessuna, 0, 100, 22, TFTE_EsigibilitaIVA::I, {}});
    d.AggiungiPagamento({});
    d.Scadenze.append(TScadenza{1, QDate(2024, 2, 1), 50});
    d.Cedente.Denominazione = QStringLiteral("Rossi Srl");
    d.Trasmittente.IdPaese = QStringLiteral("IT");
    d.ProgressivoInvio = 5;
    d.TipoDocumento = TFTE_TipoDocumento::TD04;
    d.Data = QDate(2024, 1, 10);
    d.CodiceIVACassa = 3;
    d.NaturaCassa = TFTE_Natura::N4;
    d.BloccoNatureObsolete = true;
    d.AnomaliaPagamento = true;
    d.RegimeTD22 = 2;
    EXPECT_EQ(d.RiepilogoIVA(0).Imposta, 22);
    // One payment was added, so index 1 is the first one outside.
    EXPECT_THROW(d.Pagamento(1), std::out_of_range);

    d.Azzera();
    EXPECT_EQ(d.CodiceIVACassa, -1);
    EXPECT_EQ(d.NumeroRighe(), 0);
    EXPECT_TRUE(d.RifOrdiniAcquisto().isEmpty());
    EXPECT_EQ(d.NumeroRiepiloghiIVA(), 0);
    EXPECT_EQ(d.NumeroPagamenti(), 0);
    EXPECT_TRUE(d.Scadenze.isEmpty());
    EXPECT_EQ(d.Cedente.Denominazione, QString());
    EXPECT_EQ(d.Trasmittente.IdPaese, QString());
    EXPECT_EQ(d.ProgressivoInvio, 0);
    EXPECT_EQ(d.TipoDocumento, TFTE_TipoDocumento::Nessuno);
    EXPECT_FALSE(d.Data.isValid());
    EXPECT_EQ(d.NaturaCassa, TFTE_Natura::Nessuna);
    EXPECT_FALSE(d.BloccoNatureObsolete);
    EXPECT_FALSE(d.AnomaliaPagamento);
    EXPECT_EQ(d.RegimeTD22, 0);
}

TEST(AlberoFTE, ListsWalkWithTheirCursor)
{
    TFTE_DettaglioLinee_Array l;
    // Primo on an empty list goes straight to the end, so a walk guarded by Fine runs zero times.
    l.Primo();
    EXPECT_TRUE(l.Fine());
    EXPECT_EQ(l.Corrente(), nullptr);

    for (qint32 n : {1, 2, 3}) {
        TFTE_DettaglioLinee* voce = l.Aggiungi();
        EXPECT_EQ(l.Corrente(), voce);   // the cursor is on the new item
        EXPECT_EQ(voce->NumeroLinea, 0);
        voce->NumeroLinea = n;
    }
    EXPECT_EQ(l.Conta(), 3);
    QList<qint32> visti;
    // Adding leaves the cursor on the last item. Without Primo the walk would start at 3 and miss
    // 1 and 2.
    for (l.Primo(); !l.Fine(); l.Successivo()) visti.append(l.Corrente()->NumeroLinea);
    EXPECT_EQ(visti, (QList<qint32>{1, 2, 3}));
    // After a full walk the cursor stands past the last item and gives null, so Fine must be
    // checked before Corrente is dereferenced.
    EXPECT_EQ(l.Corrente(), nullptr);

    l.Svuota();
    EXPECT_EQ(l.Conta(), 0);
    EXPECT_TRUE(l.Fine());
    EXPECT_EQ(l.Corrente(), nullptr);
}

TEST(AlberoFTE, AzzeraClearsPartsAndListsWithTheFormatDefaults)
{
    TFTE_FatturaElettronica f;
    // This reference, like b below, points into f and is used again after f.Azzera(), so the final
    // checks look at the same parts, cleared in place.
    TFTE_DatiTrasmissione& t = f.FatturaElettronicaHeader.DatiTrasmissione;
    EXPECT_EQ(t.FormatoTrasmissione, "FPR12");
    EXPECT_EQ(t.CodiceDestinatario, "0000000");
    t.FormatoTrasmissione = QStringLiteral("FPA12");
    t.CodiceDestinatario = QStringLiteral("ABC1234");
    t.IdTrasmittente.IdPaese = QStringLiteral("IT");
    f.FatturaElettronicaHeader.CedentePrestatore.Sede.Comune = QStringLiteral("Milano");
    f.FatturaElettronicaHeader.ConRappresentante = true;
    TFTE_FatturaElettronicaBody& b = f.FatturaElettronicaBody;
    b.DatiGenerali.DatiGeneraliDocumento.Numero = QStringLiteral("15");
    b.DatiGenerali.DatiGeneraliDocumento.DatiRitenuta.TipoRitenuta = TFTE_TipoRitenuta::RT01;
    b.DatiGenerali.DatiDDT.Aggiungi()->RiferimentoNumeroLinea = {1, 2};
    TFTE_DettaglioLinee* linea = b.DatiBeniServizi.DettaglioLinee.Aggiungi();
    linea->ScontoMaggiorazione.Aggiungi()->Tipo = TFTE_TipoSconto::SC;
    linea->AltriDatiGestionali.TipoDato = QStringLiteral("DESCR");
    b.DatiPagamento.Aggiungi()->DettaglioPagamento.Aggiungi()->IBAN = QStringLiteral("IT60X");

    // A line can be cleared alone, with its nested list and part. This has to come before
    // f.Azzera(), which empties the list holding the line; the pointer is not used after that.
    linea->Azzera();
    EXPECT_EQ(linea->ScontoMaggiorazione.Conta(), 0);
    EXPECT_EQ(linea->AltriDatiGestionali.TipoDato, QString());

    f.Azzera();
    // These two fields go back to their format defaults, not to empty strings.
    EXPECT_EQ(t.FormatoTrasmissione, "FPR12");
    EXPECT_EQ(t.CodiceDestinatario, "0000000");
    EXPECT_EQ(t.IdTrasmittente.IdPaese, QString());
    EXPECT_EQ(f.FatturaElettronicaHeader.CedentePrestatore.Sede.Comune, QString());
    EXPECT_FALSE(f.FatturaElettronicaHeader.ConRappresentante);
    EXPECT_EQ(b.DatiGenerali.DatiGeneraliDocumento.Numero, QString());
    EXPECT_EQ(b.DatiGenerali.DatiGeneraliDocumento.DatiRitenuta.TipoRitenuta, TFTE_TipoRitenuta::Nessuno);
    EXPECT_EQ(b.DatiGenerali.DatiDDT.Conta(), 0);
    EXPECT_EQ(b.DatiBeniServizi.DettaglioLinee.Conta(), 0);
    EXPECT_EQ(b.DatiPagamento.Conta(), 0);
}
