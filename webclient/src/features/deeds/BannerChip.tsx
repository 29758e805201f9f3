// An order's banner: a small pennant in the order's colour, when the realm has given one.
import { Box } from '@chakra-ui/react';
import { useClientSelector } from '../../store/useClientSelector';
import { recordValue } from '../../store/serverKeyedRecord';

export function BannerChip({ tag }: { readonly tag: string | undefined }) {
  const colour = useClientSelector((state) => (tag ? recordValue(state.deeds.banners, tag) : undefined));
  if (!tag || !colour) return null;
  return (
    <Box
      as="span"
      className="banner-chip"
      aria-hidden="true"
      title={`[${tag}]'s banner`}
      display="inline-block"
      width="7px"
      height="10px"
      marginLeft="5px"
      marginRight="-2px"
      position="relative"
      top="1px"
      background={colour}
      clipPath="polygon(0 0, 100% 0, 100% 75%, 50% 100%, 0 75%)"
      boxShadow="inset 0 0 0 1px rgba(0, 0, 0, 0.3)"
    />
  );
}
