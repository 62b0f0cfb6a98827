// The free-name picture tag of an article's notes and the names a chosen
// picture or an article's field give inside the image folder.
#include <gtest/gtest.h>

#include "articles/data/ImmagineArticolo.h"

using namespace warf::immagine;

TEST(TagImmagine, WrittenAtTheEndOrInPlaceOfTheOneTagAndReadBack)
{
    struct Caso {
        const char* note;
        const char* nome;
        bool sovrascrivi;
        EsitoTagImmagine esito;
        const char* risultato;   // the notes written, for the two successes
    };
    const Caso casi[] = {
        {"", "SUB/NEW.JPG", false, EsitoTagImmagine::Aggiunto, "<Immagine=SUB/NEW.JPG>"},
        // Appended right after the text: no line break, no blank.
        {"prima riga\r\nseconda", "A.JPG", false, EsitoTagImmagine::Aggiunto, "prima riga\r\nseconda<Immagine=A.JPG>"},
        // Other tags and a tag of another letter case are ordinary text.
        {"<PzPerImballo=4><immagine=x.jpg>", "A.JPG", false, EsitoTagImmagine::Aggiunto,
         "<PzPerImballo=4><immagine=x.jpg><Immagine=A.JPG>"},
        {"abc<Immagine=OLD.JPG>def", "SUB\\NEW.JPG", true, EsitoTagImmagine::Sostituito, "abc<Immagine=SUB\\NEW.JPG>def"},
        {"abc<Immagine=OLD.JPG>def", "SUB\\NEW.JPG", false, EsitoTagImmagine::NonSovrascrivibile, ""},
        // Two tags: never changed; without overwriting the first refusal holds.
        {"<Immagine=A.JPG> <Immagine=B.JPG>", "C.JPG", true, EsitoTagImmagine::TroppiTag, ""},
        {"<Immagine=A.JPG> <Immagine=B.JPG>", "C.JPG", false, EsitoTagImmagine::NonSovrascrivibile, ""},
        // A tag left open after a whole one does not count: the whole one is replaced.
        {"<Immagine=A.JPG>x<Immagine=B", "C.JPG", true, EsitoTagImmagine::Sostituito, "<Immagine=C.JPG>x<Immagine=B"},
        // Only an open tag: the reader would take the appended tag into it.
        {"testo<Immagine=A", "C.JPG", true, EsitoTagImmagine::TagAperto, ""},
        {"", "A>B.JPG", false, EsitoTagImmagine::NomeNonValido, ""},
        {"", "", false, EsitoTagImmagine::NomeNonValido, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.note) + " / " + c.nome);
        QString risultato = QStringLiteral("invariato");
        const auto esito = ScriviTagImmagine(QString::fromUtf8(c.note), QString::fromUtf8(c.nome), c.sovrascrivi, risultato);
        EXPECT_EQ(int(esito), int(c.esito));
        if (esito == EsitoTagImmagine::Aggiunto || esito == EsitoTagImmagine::Sostituito) {
            EXPECT_EQ(risultato, QString::fromUtf8(c.risultato));
            EXPECT_EQ(NomeLibero(risultato), QString::fromUtf8(c.nome));
            EXPECT_TRUE(MessaggioTagImmagine(esito).isEmpty());
        } else {
            EXPECT_EQ(risultato, "invariato");
            EXPECT_FALSE(MessaggioTagImmagine(esito).isEmpty());
        }
    }
    EXPECT_EQ(MessaggioTagImmagine(EsitoTagImmagine::NonSovrascrivibile),
              QString::fromUtf8("All'articolo risulta già associata un´immagine e non risulta abilitato il flag di sovrascrittura"));
    EXPECT_EQ(MessaggioTagImmagine(EsitoTagImmagine::TroppiTag),
              QString::fromUtf8("Ci sono tante immagini già specificate nelle note dell´articolo. Non posso decidere quale "
                                "sovrascrivere"));
}

TEST(TagImmagine, ChosenPictureNamedRelativeToTheImageFolderOnlyFromInsideIt)
{
    struct Caso {
        const char* cartella;
        const char* scelto;
        const char* nome;   // empty: refused
    };
    const Caso casi[] = {
        {"/srv/Img/", "/srv/img/Sub/Nuova.jpg", "SUB/NUOVA.JPG"},
        {"/srv/img", "/srv/img/a.jpg", "A.JPG"},
        {"\\srv\\img\\", "/srv/img/a.jpg", "A.JPG"},
        {"/srv/img/", "/srv/altro/a.jpg", ""},
        {"/srv/img", "/srv/img2/a.jpg", ""},           // a folder beginning with the same letters
        {"/srv/img/", "/copia/srv/img/a.jpg", ""},     // holding the folder, not under it
        {"/srv/img/", "/srv/img/../segreti/a.jpg", ""},
        {"/srv/img/", "/srv/img/", ""},
        {"", "/srv/img/a.jpg", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NomeRelativoImmagine(QString::fromUtf8(c.cartella), QString::fromUtf8(c.scelto)), QString::fromUtf8(c.nome))
            << c.cartella << " " << c.scelto;
}

TEST(TagImmagine, FieldNamesStayOneFileOfTheImageFolder)
{
    for (const char* buono : {"AB--1", "AB.1", "...", "Sedia rossa"}) EXPECT_TRUE(NomeFileImmagineSicuro(buono)) << buono;
    for (const char* cattivo : {"", " ", ".", "..", "../AB", "a/b", "a\\b", "/etc/x"})
        EXPECT_FALSE(NomeFileImmagineSicuro(cattivo)) << cattivo;
}
